// The desktop image picker: where the pictures are, which files it lists,
// and the dialog that answers exactly once.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "packages/gallery/DesktopImagePicker.hpp"
#include "packages/gallery/PicturesFolder.hpp"
#include "platform/core/Engine.hpp"
#include "platform/image/ImageCodec.hpp"
#include "platform/render/Texture.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"

namespace boleia::gallery {
namespace {

namespace fs = std::filesystem;

// The text of the settings file is passed in as a string, together with a made-up home folder, so
// the result doesn't depend on the account that runs the test.
TEST(PicturesFolder, UserDirsNameTheLocalisedFolder) {
  const fs::path home = "/home/ana";
  EXPECT_EQ(picturesDirFromUserDirs(
                "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Imagens\"\n", home),
            fs::path("/home/ana/Imagens"));
  // An absolute path is kept as it is instead of being joined to the home folder, and the last
  // line counts even without a newline after it.
  EXPECT_EQ(picturesDirFromUserDirs("XDG_PICTURES_DIR=\"/dados/fotos\"", home), fs::path("/dados/fotos"));
  // Another folder's entry must not be taken for the pictures one; an empty path tells the caller
  // that none was named.
  EXPECT_EQ(picturesDirFromUserDirs("XDG_MUSIC_DIR=\"$HOME/Musica\"", home), fs::path());
}

TEST(PicturesFolder, TheImageFilterListsPicturesAndFoldersOnly) {
  EXPECT_TRUE(matchesMime("a.PNG", "image/*"));
  EXPECT_TRUE(matchesMime("a.jpeg", "image/*"));
  EXPECT_TRUE(matchesMime("a.heic", "image/*"));
  EXPECT_FALSE(matchesMime("a.txt", "image/*"));
  EXPECT_FALSE(matchesMime("a.jpg", "image/png"));

  // The process id keeps runs side by side out of each other's folder. Clearing it first matters
  // because a failed ASSERT returns before the clean-up at the end.
  const fs::path dir = fs::path(testing::TempDir()) / ("galeria-lista-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "Viagem");
  fs::create_directories(dir / ".oculta");
  // Written with b before a, so the sorted result is no accident. Of these four files and two
  // folders three entries remain: the text file fails the filter, and the two names with a leading
  // dot are left out although one is a .png.
  for (const char* f : {"b.jpg", "a.png", "notas.txt", ".escondida.png"}) std::ofstream(dir / f) << "x";
  const auto entries = listFolder(dir, "image/*");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_TRUE(entries[0].folder);
  EXPECT_EQ(entries[0].path.filename(), "Viagem");
  EXPECT_EQ(entries[1].path.filename(), "a.png");
  EXPECT_EQ(entries[2].path.filename(), "b.jpg");
  fs::remove_all(dir);
}

// Gives each test a fresh folder holding one picture and one subfolder, with the picker set to
// open there. The tests call the picker's handlers directly or through its buttons, then look at
// its widgets and at the collected answers.
class PickerDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(testing::TempDir()) / ("galeria-dialogo-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "Viagem");
    std::ofstream(dir / "caminhao.png") << "x";
    // One letter is enough for a listing that goes by file name, but it can't be decoded as a
    // picture; the thumbnail test relies on that.
    std::ofstream(dir / "Viagem" / "estrada.jpg") << "x";
    engine.log().setConsoleLevel(LogLevel::Error);
    picker = &static_cast<DesktopImagePicker&>(ImagePicker::of(engine));
    picker->startFolder = dir;
  }
  void TearDown() override { fs::remove_all(dir); }
  // The callback appends rather than overwrites, so a second answer to the same request would show
  // up in the count.
  void ask() {
    picker->pickImage("Selecione uma imagem", "image/*",
                      [this](const std::string& p) { answers.push_back(p); });
  }
  Engine engine;
  fs::path dir;
  DesktopImagePicker* picker = nullptr;
  // One entry per callback, in order; an empty string stands for a request that ended without a
  // choice.
  std::vector<std::string> answers;
};

TEST_F(PickerDialog, ShowsTheTitleBrowsesIntoAFolderAndAnswersOnceWithThePath) {
  ask();
  ASSERT_TRUE(picker->tela.get()->activeSelf());
  EXPECT_EQ(picker->titulo.get()->text(), "Selecione uma imagem");
  EXPECT_EQ(picker->nomes[0].get()->text(), "[pasta] Viagem");
  EXPECT_EQ(picker->nomes[1].get()->text(), "caminhao.png");
  // The folder has only two entries, so the third row must be hidden.
  EXPECT_FALSE(picker->itens[2].get()->gameObject().activeSelf());
  picker->itens[0].get()->onClick().invoke();  // into the folder
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(picker->nomes[0].get()->text(), "estrada.jpg");
  picker->itens[0].get()->onClick().invoke();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], (dir / "Viagem" / "estrada.jpg").string());
  EXPECT_FALSE(picker->tela.get()->activeSelf());
  // The dialog is closed by now; handlers that still get called must not answer again.
  picker->Escolher(0);
  picker->Cancelar();
  EXPECT_EQ(answers.size(), 1u);
}

// Three requests, three empty answers: the first is cancelled, the second is ended by the third,
// and the third is cancelled after moving up a folder, which by itself answers nothing.
TEST_F(PickerDialog, CancelAndANewAskAnswerEmpty) {
  ask();
  picker->Cancelar();
  ask();
  ask();  // the one still open is answered first
  picker->PastaAcima();
  EXPECT_EQ(picker->pasta, dir.parent_path().string());
  picker->Cancelar();
  EXPECT_EQ(answers, (std::vector<std::string>{"", "", ""}));
}

// A picture's entry shows its thumbnail (made off the frame, at most
// 96 px a side, its shape kept); a folder has none; a file that is not
// a picture keeps the blank; a new page starts blank again.
TEST_F(PickerDialog, PicturesShowThumbnailsFoldersAndBrokenFilesDoNot) {
  std::vector<std::uint8_t> rgb(300 * 150 * 3, 200), png;
  std::string error;
  ASSERT_TRUE(encodePngToMemory(300, 150, rgb, png, error)) << error;
  // Replaces the one-letter file from SetUp with a real PNG; binary mode keeps its bytes
  // unchanged.
  std::ofstream(dir / "caminhao.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  std::ofstream(dir / "quebrada.jpg") << "not a picture";
  ask();  // [pasta] Viagem, caminhao.png, quebrada.jpg
  // Thumbnails are finished off the frame, so the count and sprites can be checked only after this
  // wait.
  picker->EsperarMiniaturas();
  EXPECT_EQ(picker->miniaturas, 1);
  EXPECT_FALSE(picker->fotos[0].get()->gameObject().activeSelf());
  const Image* truck = picker->fotos[1].get();
  ASSERT_TRUE(truck->sprite);
  // The long side sets the scale: 300 x 150 becomes 96 x 48.
  EXPECT_EQ(truck->sprite->width(), ThumbnailLoader::kSide);
  EXPECT_EQ(truck->sprite->height(), ThumbnailLoader::kSide / 2);
  EXPECT_FALSE(picker->fotos[2].get()->sprite);
  picker->Escolher(0);  // into Viagem: its picture is not readable either
  EXPECT_FALSE(picker->fotos[0].get()->sprite);
  picker->EsperarMiniaturas();
  // The count belongs to the page shown: the one thumbnail of the folder above is not carried
  // over.
  EXPECT_EQ(picker->miniaturas, 0);
}

}  // namespace
}  // namespace boleia::gallery
