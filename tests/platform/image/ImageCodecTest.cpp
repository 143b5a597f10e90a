// Picture files: what the game reads, and the hostile files it refuses
// before allocating anything.

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/image/ImageCodec.hpp"
#include "platform/render/Texture.hpp"

namespace boleia {
namespace {

namespace fs = std::filesystem;

// Fills a picture with bytes of i * 37 modulo 256, a pattern that repeats only after 256 bytes
// because 37 is odd, so shifted or swapped channels show up. Byte 7, for example, is 259 - 256 =
// 3. The round trip test recomputes the same formula, so the two must change together.
std::vector<std::uint8_t> pngOf(int w, int h) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
  for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<std::uint8_t>(i * 37);
  std::vector<std::uint8_t> out;
  std::string error;
  EXPECT_TRUE(encodePngToMemory(w, h, rgb, out, error)) << error;
  return out;
}

// The checksum PNG uses for its chunks, worked out bit by bit: it starts from all ones, takes the
// low bit first and is inverted at the end.
std::uint32_t crc32(const std::uint8_t* p, std::size_t n) {
  std::uint32_t c = 0xffffffffu;
  for (std::size_t i = 0; i < n; ++i) {
    c ^= p[i];
    // 0u - (c & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // mixed in without a branch.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
  }
  return ~c;
}

// A valid PNG of 2x2 whose header claims another size (with a right CRC).
std::vector<std::uint8_t> pngClaiming(std::uint32_t w, std::uint32_t h) {
  auto png = pngOf(2, 2);
  // PNG stores integers with the high byte first: 30000 is 0x7530 and becomes 00 00 75 30.
  auto put = [&](std::size_t at, std::uint32_t v) {
    png[at] = static_cast<std::uint8_t>(v >> 24), png[at + 1] = static_cast<std::uint8_t>(v >> 16);
    png[at + 2] = static_cast<std::uint8_t>(v >> 8), png[at + 3] = static_cast<std::uint8_t>(v);
  };
  // The width sits at byte 16, after the 8-byte signature, the chunk length and the chunk type (4
  // bytes each).
  put(16, w);
  put(20, h);
  // Has to follow both size writes, since the checksum covers them. A stale one could get the file
  // refused for corruption instead of for its size.
  put(29, crc32(&png[12], 17));  // "IHDR" and its 13 bytes
  return png;
}

fs::path writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  const fs::path p = fs::path(testing::TempDir()) / name;
  // The temporary stream closes at the end of this statement, so the bytes are on disk before the
  // path is returned.
  std::ofstream(p, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return p;
}

// Every writer: the careful one, the quick one (its own container and
// deflate) and the quick one from RGBA; a one-pixel-wide picture too, where
// the row filter has nothing on its left, and noise, which no deflate
// shrinks (the quick writer's output must still fit its buffer).
TEST(ImageCodecTest, PngRoundTripKeepsEveryPixel) {
  enum class Writer { Small, Fast, FastRgba };
  struct Case {
    Writer writer;
    int w, h;
    bool noise = false;
  } cases[] = {{Writer::Small, 5, 3},         {Writer::Fast, 5, 3},         {Writer::FastRgba, 5, 3},
               {Writer::Fast, 1, 4},          {Writer::FastRgba, 300, 200}, {Writer::Fast, 400, 300, true},
               {Writer::FastRgba, 1, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.writer) << " " << c.w << "x" << c.h);
    const auto value = [&](int x, int y, int ch) {
      std::uint32_t v = static_cast<std::uint32_t>((y * c.w + x) * 3 + ch);
      if (!c.noise) return static_cast<std::uint8_t>(v * 37);
      v = (v ^ 61u) ^ (v >> 16);
      v *= 0x27d4eb2du;
      return static_cast<std::uint8_t>(v ^ (v >> 15));
    };
    std::vector<std::uint8_t> rgb, rgba, bytes;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        for (int ch = 0; ch < 3; ++ch) rgb.push_back(value(x, y, ch)), rgba.push_back(value(x, y, ch));
        rgba.push_back(7);  // dropped: skins and screenshots are opaque
      }
    std::string error;
    const bool written =
        c.writer == Writer::FastRgba
            ? encodePngFromRgba(c.w, c.h, rgba, bytes, error)
            : encodePngToMemory(c.w, c.h, rgb, bytes, error,
                                c.writer == Writer::Fast ? PngEffort::Fast : PngEffort::Small);
    ASSERT_TRUE(written) << error;
    ImageLimits strict;
    strict.warningsAreErrors = true;  // a bad CRC or chunk would be refused
    auto t = decodeImage(bytes, "a.png", error, ImageFormat::Png, strict);
    ASSERT_TRUE(t) << error;
    ASSERT_EQ(t->width(), c.w);
    ASSERT_EQ(t->height(), c.h);
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x)
        ASSERT_EQ(t->pixel(x, y), (Rgba8{value(x, y, 0), value(x, y, 1), value(x, y, 2), 255}))
            << x << "," << y;
  }
  std::vector<std::uint8_t> out;
  std::string error;
  EXPECT_FALSE(encodePngFromRgba(4, 4, std::vector<std::uint8_t>(4 * 4 * 3), out, error));
}

TEST(ImageCodecTest, HostileFilesAreRefusedWithAClearReason) {
  const auto good = pngOf(4, 4);
  const std::vector<std::uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  // The smallest JPEG start: SOI and an APP0 marker, then garbage.
  std::vector<std::uint8_t> longChunk(good.begin(), good.begin() + 33);
  const std::uint8_t tail[] = {0x00, 0x00, 0x00, 0x04, 'q',  'D',  'A', 'T', 0,   0,   0,   0,   0,   0,
                               0,    0,    0x72, 0x76, 0x76, 0x76, 'v', 'v', 'v', 's', 'v', 'v', 'v', 'v'};
  longChunk.insert(longChunk.end(), std::begin(tail), std::end(tail));
  const std::vector<std::uint8_t> jpeg = {0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 'J', 'F',
                                          'I',  'F',  0,    1,    1,    0,    0,   1};
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* why;
  } cases[] = {
      {"empty.png", {}, "empty"},
      {"truncated.png", truncated, "truncated"},
      {"huge.png", pngClaiming(30000, 30000), "larger than the limit"},
      {"wide.png", pngClaiming(9000, 1), "larger than the limit"},
      {"photo.png", jpeg, "the data is JPEG"},
      {"notes.png", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "neither PNG nor JPEG"},
      {"broken.jpg", jpeg, "not a readable JPEG"},
      // A 2x2 picture whose second chunk claims 1.9 GB: refused before
      // libpng would allocate that much.
      {"longchunk.png", longChunk, "a chunk runs past its end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_EQ(loadImageFile(writeFile(c.name, c.bytes), error), nullptr);
    EXPECT_NE(error.find(c.name), std::string::npos) << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
  std::string error;
  EXPECT_EQ(loadImageFile(writeFile("picture.gif", good), error), nullptr);
  EXPECT_NE(error.find("only .png"), std::string::npos) << error;
}

// A w x h JPEG, left half red and right half blue, made by the encoder.
std::vector<std::uint8_t> halvesJpeg(int w, int h) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
      p[0] = x < w / 2 ? 220 : 20, p[1] = 20, p[2] = x < w / 2 ? 20 : 220;
    }
  tjhandle tj = tjInitCompress();
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  EXPECT_EQ(tjCompress2(tj, rgb.data(), w, 0, h, TJPF_RGB, &jpeg, &size, TJSAMP_444, 95, 0), 0);
  std::vector<std::uint8_t> bytes(jpeg, jpeg + size);
  tjFree(jpeg);
  tjDestroy(tj);
  return bytes;
}

TEST(ImageCodecTest, AJpegIsDecodedFromItsFile) {
  std::string error;
  auto t = loadImageFile(writeFile("halves.jpg", halvesJpeg(16, 8)), error);
  ASSERT_TRUE(t) << error;
  EXPECT_EQ(t->width(), 16);
  EXPECT_EQ(t->height(), 8);
  EXPECT_GT(t->pixel(2, 4).r, 180);
  EXPECT_GT(t->pixel(13, 4).b, 180);
  EXPECT_EQ(t->pixel(13, 4).a, 255);
}

// A thumbnail's decode: the smallest of the decoder's scales whose longer
// side still covers the size asked for, never below it and never above
// full size.
TEST(ImageCodecTest, AJpegDecodesAtTheSmallestScaleThatCoversTheSizeAsked) {
  const auto bytes = halvesJpeg(1600, 1200);
  struct Case {
    int atLeast, w, h;
  } cases[] = {{96, 200, 150}, {200, 200, 150}, {201, 400, 300}, {401, 600, 450}, {2000, 1600, 1200}};
  for (const Case& c : cases) {
    ImageLimits limits;
    limits.decodeAtLeast = c.atLeast;
    std::string error;
    auto t = decodeImage(bytes, "foto.jpg", error, ImageFormat::Jpeg, limits);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->width(), c.w) << c.atLeast;
    EXPECT_EQ(t->height(), c.h) << c.atLeast;
    EXPECT_GT(t->pixel(5, t->height() / 2).r, 180);
  }
}

}  // namespace
}  // namespace boleia
