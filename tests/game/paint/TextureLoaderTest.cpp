// Skins from the gallery: the picked picture on a group of renderers, its
// files, restoring, removing, and the pictures and failures it refuses.

#include <turbojpeg.h>

#include <filesystem>
#include <fstream>

#include "game/GameFixture.hpp"
#include "packages/gallery/ImagePicker.hpp"
#include "paint/SkinImport.hpp"
#include "paint/TextureLoader.hpp"
#include "platform/image/ImageCodec.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Texture.hpp"
#include "platform/resources/ResourceLibrary.hpp"
#include "platform/ui/Label.hpp"

namespace boleia::test {
namespace {

namespace fs = std::filesystem;

// Each pixel comes out as (red, 40, 40): the buffer starts at 40 throughout and the loop then
// overwrites the first byte of each triple. One flat colour lets a test check whichever pixel it
// likes, for example 200 giving (200, 40, 40).
std::vector<std::uint8_t> pngOf(int w, int h, std::uint8_t red) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3, 40);
  for (std::size_t i = 0; i < rgb.size(); i += 3) rgb[i] = red;
  std::vector<std::uint8_t> out;
  std::string error;
  EXPECT_TRUE(encodePngToMemory(w, h, rgb, out, error)) << error;
  return out;
}

// The pixels are a repeating ramp (i * 7, cut to a byte), so the same size and flags give the same
// input on each run. The flags go straight to TurboJPEG, which is how a caller asks for a
// progressive file.
std::vector<std::uint8_t> jpegOf(int w, int h, int flags) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
  for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<std::uint8_t>(i * 7);
  tjhandle tj = tjInitCompress();
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  // With a null buffer and size 0, TurboJPEG allocates the output itself, so the bytes are copied
  // out before tjFree releases it. The pitch of 0 means tightly packed rows of w * 3 bytes.
  EXPECT_EQ(tjCompress2(tj, rgb.data(), w, 0, h, TJPF_RGB, &jpeg, &size, TJSAMP_420, 90, flags), 0);
  std::vector<std::uint8_t> bytes(jpeg, jpeg + size);
  tjFree(jpeg);
  tjDestroy(tj);
  return bytes;
}

// A progressive JPEG whose last scan is repeated until it has a thousand.
std::vector<std::uint8_t> thousandScans() {
  std::vector<std::uint8_t> j = jpegOf(64, 64, TJFLAG_PROGRESSIVE);
  // The pair ff da opens a scan. Inside compressed data an ff byte is followed by a stuffed zero,
  // so the search does not stop on picture data, and the last hit is the start of the final scan.
  std::size_t last = 0;
  for (std::size_t i = 0; i + 1 < j.size(); ++i)
    if (j[i] == 0xff && j[i + 1] == 0xda) last = i;
  const std::vector<std::uint8_t> scan(j.begin() + static_cast<long>(last), j.end() - 2);  // up to EOI
  // Both ranges leave out the final two bytes, the end-of-image marker ff d9. The copies therefore
  // sit between the real scans and the marker that is put back at the end; a marker left in the
  // middle would end the picture before the repeats.
  std::vector<std::uint8_t> out(j.begin(), j.end() - 2);
  for (int i = 0; i < 1000; ++i) out.insert(out.end(), scan.begin(), scan.end());
  out.push_back(0xff);
  out.push_back(0xd9);
  return out;
}

// A real 2x2 PNG is patched so that it claims a million pixels a side while holding almost no
// data. In a PNG the width is at byte 16 and the height at byte 20, both big-endian, so 1000000
// (0x000f4240) is written as 00 0f 42 40. The other bytes stay as encoded.
std::vector<std::uint8_t> hugePngHeader() {
  std::vector<std::uint8_t> png = pngOf(2, 2, 0);
  const std::uint32_t side = 1000000;
  for (std::size_t at : {16u, 20u})
    for (int k = 0; k < 4; ++k) png[at + k] = static_cast<std::uint8_t>(side >> (24 - 8 * k));
  return png;
}

// The stream is a temporary, so it is flushed and closed at the end of the statement, before the
// path is returned. That lets the call be nested directly inside pick().
fs::path writeFile(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(p, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return p;
}

// The request is recorded instead of answered. The test decides when the player's choice arrives
// by calling the stored callback, and can inspect the title and type that were asked for.
class FakePicker : public gallery::ImagePicker {
 public:
  std::string title, mime;
  Done done;
  void pickImage(const std::string& t, const std::string& m, Done d) override {
    title = t;
    mime = m;
    done = std::move(d);
  }
};

class Skins : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The process id keeps test processes running side by side out of each other's folder, and the
    // removal below clears what an earlier run with the same id may have left. The tests count
    // directory entries, so stray files would break them.
    dir = fs::temp_directory_path() / ("boleia-skins-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine->app().setPersistentDataPath(dir);
    picker = &static_cast<FakePicker&>(
        engine->services().provide<gallery::ImagePicker>(std::make_shared<FakePicker>()));
    // The same object is put in the library under the name that group() gives the loader as its
    // original material. That is why the tests can compare pointers with plain rather than just
    // colours.
    plain = std::make_shared<Material>("Lataria");
    ResourceLibrary::of(*engine).add("Lataria", plain);
    picture = writeFile(dir / "foto.png", pngOf(8, 4, 200));
  }
  // The folder goes after the engine has been torn down, so it is still there for anything the
  // base teardown touches.
  void TearDown() override {
    GameFixture::TearDown();
    fs::remove_all(dir);
  }

  struct Group {
    std::vector<MeshRenderer*> renderers;
    TextureLoader* loader = nullptr;
    Label* status = nullptr;
  };
  // Renderers named `names`, all drawing with `scene` (plain unless given).
  Group group(std::vector<std::string> names, std::shared_ptr<Material> scene = nullptr) {
    Group g;
    for (const std::string& n : names) {
      MeshRenderer& r = object(n).addComponent<MeshRenderer>();
      // Two materials each, body and glass, so a test can tell replacing the whole list from
      // replacing its first entry.
      r.materials = {scene ? scene : plain, std::make_shared<Material>("Vidro")};
      g.renderers.push_back(&r);
    }
    g.status = &object("Mensagem").addComponent<Label>();
    GameObject& o = object("Pintura");
    // The loader is added to an inactive object, so its targets, original material name and status
    // label are set before it is activated. The frame that follows lets it do its start-up work,
    // including restoring skins from files.
    o.setActive(false);
    g.loader = &add<TextureLoader>(o);
    for (MeshRenderer* r : g.renderers) g.loader->targetRenderers.emplace_back(r);
    g.loader->originalMaterial.name = "Lataria";
    g.loader->statusText = g.status;
    o.setActive(true);
    frames(1);
    return g;
  }
  // Plays a whole choice: the button press, then the picker's answer. An empty path stands for the
  // player cancelling.
  void pick(Group& g, const fs::path& path) {
    call(*g.loader, "SelectTexture");
    frames(1);
    ASSERT_TRUE(picker->done);
    EXPECT_EQ(picker->title, "Selecione uma imagem");
    EXPECT_EQ(picker->mime, "image/*");
    // The callback is taken out and the slot cleared before it is called. A moved-from function
    // has no dependable state, so without the reset the check above could pass on the next pick
    // though no new request had been made.
    auto done = std::move(picker->done);
    picker->done = nullptr;
    done(path.string());
  }
  static Texture* skinOf(const MeshRenderer* r) {
    return r->material() ? r->material()->mainTexture().get() : nullptr;
  }

  fs::path dir, picture;
  FakePicker* picker = nullptr;
  std::shared_ptr<Material> plain;
};

TEST_F(Skins, RenderersSharingANameShareOneFileAndAreRestoredFromIt) {
  Group g = group({"Porta", "Capo", "Porta"});
  pick(g, picture);
  EXPECT_TRUE(fs::exists(dir / "Porta.png"));
  EXPECT_TRUE(fs::exists(dir / "Capo.png"));
  // Three renderers but two distinct names: Porta.png, Capo.png and the source foto.png make 3. A
  // file per renderer, or a leftover temporary one, would raise the count.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);  // and foto.png
  for (const MeshRenderer* r : g.renderers) {
    ASSERT_EQ(r->materials.size(), 1u);  // only the skin material is left
    EXPECT_NE(r->materials.front(), plain);
    EXPECT_EQ(skinOf(r), g.loader->selectedTexture().get());
    EXPECT_EQ(r->material()->color(), Color::white());
  }
  EXPECT_EQ(skinOf(g.renderers[0])->pixel(0, 0), (Rgba8{200, 40, 40, 255}));

  // The next start: the same names get the picture back from their files.
  Group next = group({"Porta", "Capo", "Porta"});
  // No picture is picked for this group, so the pixels can only have come from the files the first
  // group saved.
  for (const MeshRenderer* r : next.renderers) {
    ASSERT_NE(skinOf(r), nullptr);
    EXPECT_EQ(skinOf(r)->pixel(1, 1), (Rgba8{200, 40, 40, 255}));
  }
}

TEST_F(Skins, TintUnderThePictureIsRecordedOnceAndThePictureShowsUntinted) {
  Group g = group({"Cabine"});
  plain->setColor({1, 0, 0, 1});  // the body painted red by the palette
  pick(g, picture);
  EXPECT_EQ(prefs().getInt("IsMaterialWhite"), 1);
  EXPECT_EQ(g.renderers[0]->material()->color(), Color::white());
  // Deleting the key makes a second write visible. The renderer's material is white by now, so
  // picking again must leave the key absent.
  prefs().deleteKey("IsMaterialWhite");
  pick(g, picture);  // over the now white skin material
  EXPECT_FALSE(prefs().hasKey("IsMaterialWhite"));
}

TEST_F(Skins, RemovingPutsThePlainMaterialItselfBackAndDeletesTheFiles) {
  Group g = group({"Porta", "Capo"});
  pick(g, picture);
  call(*g.loader, "RemoveTexture");
  EXPECT_FALSE(fs::exists(dir / "Porta.png"));
  EXPECT_FALSE(fs::exists(dir / "Capo.png"));
  EXPECT_EQ(g.loader->selectedTexture(), nullptr);
  // The default of 5 tells a stored 0 from a missing key.
  EXPECT_EQ(prefs().getInt("IsMaterialWhite", 5), 0);
  // This compares identity, not looks: a copy of the plain material would pass a colour check but
  // miss the later repaint of plain.
  for (const MeshRenderer* r : g.renderers) EXPECT_EQ(r->materials.front(), plain);
  plain->setColor({0, 0, 1, 1});  // the palette reaches them again
  EXPECT_EQ(g.renderers[0]->material()->color(), (Color{0, 0, 1, 1}));
  call(*g.loader, "RemoveTexture");  // nothing left to delete: no error
  EXPECT_EQ(g.status->text(), "");
}

TEST_F(Skins, AtStartAPlainRendererGetsThePlainMaterialAndATexturedOneTurnsWhite) {
  auto textured = std::make_shared<Material>("Adesivo");
  textured->setMainTexture(std::make_shared<Texture>(2, 2));
  textured->setColor({1, 0, 0, 1});
  // The red material already has a texture, so the renderer keeps a picture but shows it in white.
  // The tint is changed on a material of the renderer's own, as the shared one is still red
  // afterwards.
  Group a = group({"Adesivado"}, textured);
  EXPECT_EQ(a.renderers[0]->material()->color(), Color::white());
  EXPECT_EQ(textured->color(), (Color{1, 0, 0, 1}));  // the scene's shared material is not whitened
  auto untextured = std::make_shared<Material>("Cinza");
  Group b = group({"Liso"}, untextured);
  EXPECT_EQ(b.renderers[0]->materials.front(), plain);
}

TEST_F(Skins, ARestoredSkinShowsInItsOwnColoursOverATintedMaterial) {
  // The file has to exist before group() runs, because the loader looks for saved skins while
  // starting.
  writeFile(dir / "Porta.png", pngOf(2, 2, 90));
  auto tinted = std::make_shared<Material>("Azul");
  tinted->setColor({0, 0, 1, 1});
  Group g = group({"Porta"}, tinted);
  ASSERT_NE(skinOf(g.renderers[0]), nullptr);
  EXPECT_EQ(g.renderers[0]->material()->color(), Color::white());
}

TEST_F(Skins, CancellingChangesNothing) {
  Group g = group({"Porta"});
  pick(g, "");
  EXPECT_EQ(g.renderers[0]->materials.front(), plain);
  EXPECT_FALSE(fs::exists(dir / "Porta.png"));
  EXPECT_EQ(g.status->text(), "");
}

// Each refused before anything changes: the skin stays, no file is written,
// the player is told.
TEST_F(Skins, HostilePicturesAreRefusedAndChangeNothing) {
  const std::vector<std::uint8_t> good = pngOf(16, 16, 10);
  std::vector<std::uint8_t> random(4096);
  // The noise is computed from the index, so a failure can be repeated with the same bytes.
  for (std::size_t i = 0; i < random.size(); ++i)
    random[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 13);
  // Just the opening of a GIF, with a 1x1 screen size, and below it the 24-byte file type box of a
  // HEIC. Their names end in png and jpg, so the extension does not match the content.
  const std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, ';'};
  const std::vector<std::uint8_t> heic = {0, 0, 0, 24, 'f', 't', 'y', 'p', 'h', 'e', 'i', 'c',
                                          0, 0, 0, 0,  'm', 'i', 'f', '1', 'h', 'e', 'i', 'c'};
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"vazio.png", {}},
      {"cortado.png",
       std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
      {"ruido.jpg", random},
      {"gigante.png", hugePngHeader()},
      {"animacao.png", gif},
      {"iphone.jpg", heic},
      {"mil-varreduras.jpg", thousandScans()},
  };
  // A good skin is put on first, so each refusal has something to lose. The saved list holds the
  // same material pointers, and comparing it shows that not even an equal copy was swapped in.
  Group g = group({"Porta"});
  pick(g, picture);
  const auto before = g.renderers[0]->materials;
  const auto fileBefore = fs::file_size(dir / "Porta.png");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared so that the message left by the previous case cannot satisfy this one.
    g.status->setText("");
    pick(g, writeFile(dir / c.name, c.bytes));
    EXPECT_EQ(g.status->text(), "Não foi possível usar esta imagem.");
    EXPECT_EQ(g.renderers[0]->materials, before);
    EXPECT_EQ(fs::file_size(dir / "Porta.png"), fileBefore);
    fs::remove(dir / c.name);
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);  // foto.png, Porta.png
}

// A file that cannot be written part-way through the group: no renderer
// changes, the earlier files stay as they were.
TEST_F(Skins, AFailedWriteLeavesTheWholeGroupAsItWas) {
  // No skin was saved before, so after the failure neither Capo.png nor its .new file may remain,
  // even though Capo is not the name being blocked.
  Group g = group({"Capo", "Porta"});
  fs::create_directories(dir / "Porta.png.new.tmp");  // stands in the way of the second file
  pick(g, picture);
  EXPECT_EQ(g.status->text(), TextureLoader::kNotSaved);
  for (const MeshRenderer* r : g.renderers) EXPECT_EQ(r->materials.front(), plain);
  EXPECT_FALSE(fs::exists(dir / "Capo.png"));
  EXPECT_FALSE(fs::exists(dir / "Capo.png.new"));
  EXPECT_FALSE(fs::exists(dir / "Porta.png"));
}

TEST(SkinImport, APhotoLargerThanASkinIsScaledDownKeepingItsShape) {
  SkinPicture out;
  std::string error;
  SkinImportLimits limits;
  // The limit applies to the longer side: 256 down to 64 is a quarter, so 128 becomes 32. The PNG
  // bytes are decoded again below because they are a separate result from the texture.
  limits.skinSide = 64;
  ASSERT_TRUE(importSkin(jpegOf(256, 128, 0), out, error, limits)) << error;
  EXPECT_EQ(out.texture->width(), 64);
  EXPECT_EQ(out.texture->height(), 32);
  const auto back = decodeImage(out.png, "skin", error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->width(), 64);
}

// A photo taken with the phone turned: Exif orientation 6 (a quarter turn
// clockwise to show it) in an APP1 block right after the start marker.
TEST(SkinImport, APhotoIsTurnedUprightAsItsExifOrientationSays) {
  std::vector<std::uint8_t> jpeg = jpegOf(32, 16, 0);
  // The length 34 counts itself but not the two marker bytes, so the block is 36 bytes. After the
  // Exif name come the little-endian mark II, the offset 8 of a directory with one entry, then tag
  // 0x0112 as one 16-bit value, 6.
  const std::vector<std::uint8_t> exif = {0xff, 0xe1, 0, 34, 'E', 'x', 'i', 'f', 0,    0,    'I', 'I',
                                          0x2a, 0,    8, 0,  0,   0,   1,   0,   0x12, 0x01, 3,   0,
                                          1,    0,    0, 0,  6,   0,   0,   0,   0,    0,    0,   0};
  // The first two bytes are the start marker ff d8, which has to stay in front.
  jpeg.insert(jpeg.begin() + 2, exif.begin(), exif.end());
  SkinPicture out;
  std::string error;
  ASSERT_TRUE(importSkin(jpeg, out, error)) << error;
  EXPECT_EQ(out.texture->width(), 16);
  EXPECT_EQ(out.texture->height(), 32);

  // An uneven 3x2 shape shows a swap of width and height, and one marked corner tells mirrored
  // results from turned ones. Orientations 5 to 8 swap the sides: for 6, a clockwise turn takes
  // the top-left corner to the top right, (1, 0) in a 2x3 picture.
  auto t = std::make_shared<Texture>(3, 2);
  t->setPixel(0, 0, {255, 0, 0, 255});  // top left
  struct Case {
    int orientation, w, h, x, y;  // where the top-left pixel goes
  } cases[] = {{1, 3, 2, 0, 0}, {2, 3, 2, 2, 0}, {3, 3, 2, 2, 1}, {4, 3, 2, 0, 1},
               {5, 2, 3, 0, 0}, {6, 2, 3, 1, 0}, {7, 2, 3, 1, 2}, {8, 2, 3, 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orientation);
    const auto turned = orientAsShot(t, c.orientation);
    EXPECT_EQ(turned->width(), c.w);
    EXPECT_EQ(turned->height(), c.h);
    EXPECT_EQ(turned->pixel(c.x, c.y).r, 255);
  }
}

}  // namespace
}  // namespace boleia::test
