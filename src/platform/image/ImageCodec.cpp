/*
 * Turns PNG and JPEG bytes into RGBA textures, and RGB or RGBA rows into PNG bytes. A file load
 * derives the expected format from the extension, and decodeImage then lets the signature pick
 * decodePng or decodeJpeg; both pass the header's size through withinLimits before they make a
 * texture. Writing goes either through libpng or through encodePngFast, which lays out the chunks
 * itself. Failures come back as null or false with the reason in `error`; inside libpng they
 * travel by longjmp, so what is declared before each setjmp matters.
 */
#include "platform/image/ImageCodec.hpp"

#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>
#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

#include "platform/render/Texture.hpp"

namespace boleia {

namespace {

bool withinLimits(long long w, long long h, const ImageLimits& limits, const std::string& name,
                  std::string& error) {
  if (w <= 0 || h <= 0) {
    error = name + ": the picture has no pixels (" + std::to_string(w) + "x" + std::to_string(h) + ")";
    return false;
  }
  // The sides are tested first, so the product is only formed from two sides within maxSide. With
  // the default limits 8192x2048 passes, being exactly 4096 * 4096 pixels, and 8192x2049 is
  // refused.
  if (w > limits.maxSide || h > limits.maxSide || w * h > limits.maxPixels) {
    error = name + ": the picture is " + std::to_string(w) + "x" + std::to_string(h) +
            ", larger than the limit of " + std::to_string(limits.maxSide) + " a side and " +
            std::to_string(limits.maxPixels) + " pixels";
    return false;
  }
  return true;
}

// Shared by the three libpng callbacks below: it is both the read source and the error pointer, so
// it must outlive the png struct that points at it.
struct PngReader {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
  std::string message;
  bool strict = false;
};

// libpng wants exactly `count` bytes or no return at all. png_error ends in pngError's longjmp, so
// the copy is never reached when too few bytes are left.
void pngRead(png_structp png, png_bytep out, png_size_t count) {
  auto* r = static_cast<PngReader*>(png_get_io_ptr(png));
  if (r->at + count > r->bytes.size()) png_error(png, "the file ends early (truncated)");
  std::memcpy(out, r->bytes.data() + r->at, count);
  r->at += count;
}

// An error handler must not return to libpng. The message is stored before the jump because
// decodePng builds its error text from it afterwards.
void pngError(png_structp png, png_const_charp message) {
  auto* r = static_cast<PngReader*>(png_get_error_ptr(png));
  if (r) r->message = message;
  png_longjmp(png, 1);
}

// Returning lets libpng carry on with a mildly damaged file; with `strict` set a warning ends the
// decode just as an error does.
void pngWarning(png_structp png, png_const_charp message) {
  auto* r = static_cast<PngReader*>(png_get_error_ptr(png));
  if (!r || !r->strict) return;
  r->message = message;
  png_longjmp(png, 1);
}

// Relies on decodeImage having matched the 8-byte signature. The minimum of 33 bytes is that
// signature plus a whole IHDR chunk (4 length, 4 type, 13 data, 4 CRC), so the width at 16 and the
// height at 20 can be read directly.
std::shared_ptr<Texture> decodePng(std::span<const std::uint8_t> bytes, const std::string& name,
                                   std::string& error, const ImageLimits& limits) {
  // The size from the header chunk, checked before libpng allocates a thing.
  if (bytes.size() < 33 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
    error = name + ": not a readable PNG (the file ends early or has no header)";
    return nullptr;
  }
  // PNG numbers are big-endian: 00 00 04 00 gives 1024. Each byte is widened to 32 unsigned bits
  // first, since shifting a promoted int by 24 could reach the sign bit.
  auto be32 = [&](std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
  };
  if (!withinLimits(be32(16), be32(20), limits, name, error)) return nullptr;
  // The chunks up to the image data, walked before libpng reads them: one
  // that says it is longer than what is left of the file would have libpng
  // allocate its claimed length (up to 2 GB for a file of a few bytes).
  for (std::size_t at = 8; at + 8 <= bytes.size();) {
    const std::uint32_t length = be32(at);
    // The loop condition keeps at + 8 within the size, so this subtraction cannot wrap. The CRC is
    // not counted here; if only that is cut off, pngRead reports it.
    if (length > bytes.size() - at - 8) {
      error = name + ": the file ends early (truncated): a chunk runs past its end";
      return nullptr;
    }
    // The first IDAT has had its own length checked by now; chunks after it are not walked.
    if (std::memcmp(bytes.data() + at + 4, "IDAT", 4) == 0) break;
    // 12 is the length, type and CRC fields together: from the IHDR at 8 with 13 data bytes the
    // next chunk is at 33.
    at += std::size_t{length} + 12;
  }
  PngReader reader{bytes, 0, {}, limits.warningsAreErrors};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, pngError, pngWarning);
  if (!png) {
    error = name + ": out of memory";
    return nullptr;
  }
  png_infop info = png_create_info_struct(png);
  std::shared_ptr<Texture> texture;
  std::vector<png_bytep> rows;
  // Nothing with a destructor is made between setjmp and a longjmp back here
  // except `texture` and `rows`, which are declared above it.
  if (setjmp(png_jmpbuf(png))) {
    // Errors raised inside libpng from here on, and strict warnings, land in this branch.
    png_destroy_read_struct(&png, &info, nullptr);
    error = name + ": not a readable PNG (" + (reader.message.empty() ? "bad data" : reader.message) + ")";
    return nullptr;
  }
  png_set_read_fn(png, &reader, pngRead);
  png_set_user_limits(png, static_cast<png_uint_32>(limits.maxSide),
                      static_cast<png_uint_32>(limits.maxSide));
  // Bounds the memory a single chunk other than image data may take, including what a compressed
  // one expands to.
  png_set_chunk_malloc_max(png, 8 * 1024 * 1024);
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  // Repeats the check on the very numbers the texture is allocated with. This is an ordinary
  // return, not a longjmp, so the png struct has to be destroyed here too.
  if (!withinLimits(w, h, limits, name, error)) {
    png_destroy_read_struct(&png, &info, nullptr);
    return nullptr;
  }
  // The requests below bring every colour type to 8-bit RGBA. An opaque 4-bit gray picture, for
  // example, is expanded to 8 bits, spread over three channels and given alpha 255. `type` stays
  // the file's own type throughout.
  const int type = png_get_color_type(png, info);
  if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (type == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  // Adds opaque alpha only where a pixel has none; alpha from the file or from tRNS is kept.
  png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  // Must follow all the requests above, as it fixes the row layout they lead to.
  png_read_update_info(png, info);
  texture = std::make_shared<Texture>(static_cast<int>(w), static_cast<int>(h), name);
  auto& pixels = texture->editPixels();
  rows.resize(h);
  // libpng writes straight into the texture. The step of w * 4 holds only because the
  // transformations above leave four bytes a pixel; a wider row would run into the next one.
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = pixels.data() + static_cast<std::size_t>(y) * w * 4;
  png_read_image(png, rows.data());
  // Reading stops with the image data; chunks behind it are not looked at.
  png_destroy_read_struct(&png, &info, nullptr);
  return texture;
}

// The decoder handle is a plain C object, so each return after its creation has to destroy it.
std::shared_ptr<Texture> decodeJpeg(std::span<const std::uint8_t> bytes, const std::string& name,
                                    std::string& error, const ImageLimits& limits) {
  tjhandle tj = tjInitDecompress();
  if (!tj) {
    error = name + ": the JPEG decoder could not start";
    return nullptr;
  }
  int w = 0, h = 0, subsamp = 0, colorspace = 0;
  auto* data = const_cast<unsigned char*>(bytes.data());
  const auto size = static_cast<unsigned long>(bytes.size());
  if (tjDecompressHeader3(tj, data, size, &w, &h, &subsamp, &colorspace) != 0) {
    error = name + ": not a readable JPEG (" + tjGetErrorStr2(tj) + ")";
    tjDestroy(tj);
    return nullptr;
  }
  if (w <= 0 || h <= 0) {
    error = name + ": not a readable JPEG (no frame header)";
    tjDestroy(tj);
    return nullptr;
  }
  if (!withinLimits(w, h, limits, name, error)) {
    tjDestroy(tj);
    return nullptr;
  }
  // Picks the smallest scaled size whose longer side still reaches the wanted length. For
  // 4000x3000 and 512, 1/8 gives 500 and is too short, so 1/4 wins with 1000x750. A 300x200
  // picture has its threshold lowered to 300 and stays whole. Enlarging factors never win, because
  // the area must shrink.
  if (limits.decodeAtLeast > 0) {
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    int bestW = w, bestH = h;
    for (int i = 0; factors && i < count; ++i) {
      const int sw = TJSCALED(w, factors[i]), sh = TJSCALED(h, factors[i]);
      if (std::max(sw, sh) >= std::min(std::max(w, h), limits.decodeAtLeast) &&
          sw * static_cast<long long>(sh) < bestW * static_cast<long long>(bestH))
        bestW = sw, bestH = sh;
    }
    // tjDecompress2 takes no factor but works it out from the target size, so these must be
    // exactly the dimensions TJSCALED gave.
    w = bestW, h = bestH;
  }
  auto texture = std::make_shared<Texture>(w, h, name);
  const int flags =
      TJFLAG_ACCURATEDCT | (limits.warningsAreErrors ? TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS : 0);
  // A non-zero result can also be a mere warning. Then the picture is kept, unless warnings count
  // as errors; otherwise only a fatal error refuses it. The pitch of 0 means rows packed without
  // gaps, as the texture stores them.
  if (tjDecompress2(tj, data, size, texture->editPixels().data(), w, 0, h, TJPF_RGBA, flags) != 0 &&
      (limits.warningsAreErrors || tjGetErrorCode(tj) == TJERR_FATAL)) {
    error = name + ": not a readable JPEG (" + tjGetErrorStr2(tj) + ")";
    tjDestroy(tj);
    return nullptr;
  }
  tjDestroy(tj);
  return texture;
}

void pngWrite(png_structp png, png_bytep data, png_size_t count) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + count);
}

// Nothing to flush for a vector, yet the function has to exist: given null, libpng may fall back
// to its stdio flush and treat the vector as a FILE.
void pngFlush(png_structp) {}

}  // namespace

// Each length test comes before the bytes are touched, so short or empty input gives Unknown.
ImageFormat sniffImageFormat(std::span<const std::uint8_t> b) {
  static constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (b.size() >= 8 && std::memcmp(b.data(), kPng, 8) == 0) return ImageFormat::Png;
  if (b.size() >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff) return ImageFormat::Jpeg;
  return ImageFormat::Unknown;
}

std::shared_ptr<Texture> decodeImage(std::span<const std::uint8_t> bytes, const std::string& name,
                                     std::string& error, ImageFormat expected, const ImageLimits& limits) {
  if (bytes.empty()) {
    error = name + ": the file is empty";
    return nullptr;
  }
  if (static_cast<std::int64_t>(bytes.size()) > limits.maxFileBytes) {
    error = name + ": the file is larger than " + std::to_string(limits.maxFileBytes) + " bytes";
    return nullptr;
  }
  const ImageFormat found = sniffImageFormat(bytes);
  if (found == ImageFormat::Unknown) {
    error = name + ": neither PNG nor JPEG data";
    return nullptr;
  }
  // JPEG bytes in a file named .png stop here; `expected` Unknown lets either format through.
  if (expected != ImageFormat::Unknown && found != expected) {
    error = name + ": the name says " + (expected == ImageFormat::Png ? "PNG" : "JPEG") +
            " but the data is " + (found == ImageFormat::Png ? "PNG" : "JPEG");
    return nullptr;
  }
  return found == ImageFormat::Png ? decodePng(bytes, name, error, limits)
                                   : decodeJpeg(bytes, name, error, limits);
}

std::shared_ptr<Texture> loadImageFile(const std::filesystem::path& path, std::string& error,
                                       const ImageLimits& limits) {
  std::string ext = path.extension().string();
  // tolower is undefined for negative values, which a plain char may hold for bytes above 127.
  for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string name = path.filename().string();
  ImageFormat expected = ImageFormat::Unknown;
  if (ext == ".png") {
    expected = ImageFormat::Png;
  } else if (ext == ".jpg" || ext == ".jpeg") {
    expected = ImageFormat::Jpeg;
  } else {
    error = name + ": only .png, .jpg and .jpeg pictures are read";
    return nullptr;
  }
  std::error_code ec;
  // The error_code form turns a missing file into a message instead of an exception, and the size
  // is judged before the buffer is made.
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    error = name + ": cannot be read (" + ec.message() + ")";
    return nullptr;
  }
  if (static_cast<std::int64_t>(size) > limits.maxFileBytes) {
    error = name + ": the file is larger than " + std::to_string(limits.maxFileBytes) + " bytes";
    return nullptr;
  }
  std::vector<std::uint8_t> bytes(size);
  std::ifstream in(path, std::ios::binary);
  // A file that shrank since its size was taken gives a short read, which fails here. An empty
  // file reads successfully and is refused by decodeImage.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    error = name + ": cannot be read";
    return nullptr;
  }
  return decodeImage(bytes, name, error, expected, limits);
}

namespace {

void putU32(std::uint8_t* at, std::uint32_t v) {
  at[0] = static_cast<std::uint8_t>(v >> 24);
  at[1] = static_cast<std::uint8_t>(v >> 16);
  at[2] = static_cast<std::uint8_t>(v >> 8);
  at[3] = static_cast<std::uint8_t>(v);
}

// One chunk at `at`: length, type, the `length` data bytes already in place
// after the type, and the CRC over type and data. Returns the byte after it.
std::uint8_t* closeChunk(std::uint8_t* at, const char* type, std::size_t length) {
  putU32(at, static_cast<std::uint32_t>(length));
  std::memcpy(at + 4, type, 4);
  // The CRC covers the type and the data but not the length field, hence length + 4 bytes from at
  // + 4.
  putU32(at + 8 + length, static_cast<std::uint32_t>(crc32_gzip_refl(0, at + 4, length + 4)));
  return at + 12 + length;
}

// The quick writer: every row Sub-filtered (photos and rendered frames
// compress well after it) and the whole image deflated in one call at
// level 1 by ISA-L's igzip, which takes a fraction of zlib's time. The file is
// an ordinary PNG any reader opens.
bool encodePngFast(int width, int height, const std::uint8_t* pixels, int channels,
                   std::vector<std::uint8_t>& out, std::string& error) {
  const std::size_t row = static_cast<std::size_t>(width) * 3;
  const std::size_t size = (row + 1) * static_cast<std::size_t>(height);
  // Neither buffer is cleared first: every byte of the filtered rows is
  // written, and of the deflated ones only what the compressor wrote is kept.
  const std::unique_ptr<std::uint8_t[]> filtered(new std::uint8_t[size]);
  // Source step per pixel, 3 or 4. Only the first three bytes are read below, which is how alpha
  // is dropped without an RGB copy.
  const auto stride = static_cast<std::size_t>(channels);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* src = pixels + static_cast<std::size_t>(width) * stride * static_cast<std::size_t>(y);
    std::uint8_t* dst = filtered.get() + (row + 1) * static_cast<std::size_t>(y);
    *dst++ = 1;  // Sub
    // Starts at zero for each row, so a row's first pixel is stored as it is.
    std::uint8_t left[3] = {0, 0, 0};
    for (int x = 0; x < width; ++x, src += stride, dst += 3)
      for (int c = 0; c < 3; ++c) {
        // The difference wraps modulo 256: 10 after 250 is stored as 16, and a reader gets 250 +
        // 16 = 266, that is 10, back.
        dst[c] = static_cast<std::uint8_t>(src[c] - left[c]);
        left[c] = src[c];
      }
  }
  // Incompressible rows grow by a few bytes per stored block of 64 KiB.
  const std::size_t bound = size + size / 16 + 1024;
  constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // Signature, IHDR, the largest IDAT and IEND. For 100x100, size is 30100 and bound 33005, so
  // this is 33062 bytes.
  const std::size_t most = 8 + (12 + 13) + (12 + bound) + 12;
  const std::unique_ptr<std::uint8_t[]> file(new std::uint8_t[most]);
  std::uint8_t* at = file.get();
  std::memcpy(at, kSignature, 8);
  at += 8;
  // Chunk data goes in 8 bytes past `at`, leaving room for the length and type that closeChunk
  // fills in afterwards.
  putU32(at + 8, static_cast<std::uint32_t>(width));
  putU32(at + 12, static_cast<std::uint32_t>(height));
  constexpr std::uint8_t kFormat[5] = {8, 2, 0, 0,
                                       0};  // 8 bits, RGB, deflate, adaptive filters, no interlace
  std::memcpy(at + 16, kFormat, 5);
  at = closeChunk(at, "IHDR", 13);
  const std::unique_ptr<std::uint8_t[]> work(new std::uint8_t[ISAL_DEF_LVL1_DEFAULT]);
  const auto zip = std::make_unique<isal_zstream>();  // 80 KB of state, kept off the stack
  // Resets the stream's fields, so the settings have to come after it. Level 1 works in a buffer
  // the caller supplies, and `work` must live until isal_deflate returns.
  isal_deflate_init(zip.get());
  zip->level = 1;
  zip->level_buf = work.get();
  zip->level_buf_size = ISAL_DEF_LVL1_DEFAULT;
  // IDAT needs a zlib stream, with its header and checksum, not bare deflate data.
  zip->gzip_flag = IGZIP_ZLIB;
  zip->end_of_stream = 1;
  zip->flush = NO_FLUSH;
  zip->next_in = filtered.get();
  zip->avail_in = static_cast<std::uint32_t>(size);
  // Deflates directly into the IDAT chunk's data area; only its length, type and CRC remain to be
  // added.
  zip->next_out = at + 8;
  zip->avail_out = static_cast<std::uint32_t>(bound);
  // COMP_OK alone is not enough, as it is also returned when the output space runs out; ZSTATE_END
  // shows that the stream was finished.
  if (isal_deflate(zip.get()) != COMP_OK || zip->internal_state.state != ZSTATE_END) {
    error = "the PNG encoder failed";
    return false;
  }
  const std::size_t packed = zip->total_out;
  at = closeChunk(at, "IDAT", packed);
  at = closeChunk(at, "IEND", 0);
  // `out` is first touched here, so a failure leaves its old contents.
  out.assign(file.get(), at);
  return true;
}

}  // namespace

bool encodePngToMemory(int width, int height, std::span<const std::uint8_t> rgb,
                       std::vector<std::uint8_t>& out, std::string& error, PngEffort effort) {
  if (width <= 0 || height <= 0 ||
      rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3u) {
    error = "the picture to write has the wrong size";
    return false;
  }
  if (effort == PngEffort::Fast) return encodePngFast(width, height, rgb.data(), 3, out, error);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) {
    error = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  // With no handlers given, libpng's default error handling jumps back here. `out` may then hold
  // part of a PNG, so callers must go by the return value.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = "the PNG encoder failed";
    return false;
  }
  out.clear();
  png_set_write_fn(png, &out, pngWrite, pngFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 3);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y)
    png_write_row(png, const_cast<png_bytep>(rgb.data() + static_cast<std::size_t>(y) * width * 3));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// Needs exactly four bytes a pixel, and passes that step to encodePngFast.
bool encodePngFromRgba(int width, int height, std::span<const std::uint8_t> rgba,
                       std::vector<std::uint8_t>& out, std::string& error) {
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u) {
    error = "the picture to write has the wrong size";
    return false;
  }
  return encodePngFast(width, height, rgba.data(), 4, out, error);
}

bool encodePng(const std::filesystem::path& path, int width, int height, std::span<const std::uint8_t> rgb,
               std::string& error) {
  std::vector<std::uint8_t> bytes;
  // Encoding finishes in memory before the file is opened, so an encoder failure does not truncate
  // an existing file.
  if (!encodePngToMemory(width, height, rgb, bytes, error)) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out ||
      !out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

}  // namespace boleia
