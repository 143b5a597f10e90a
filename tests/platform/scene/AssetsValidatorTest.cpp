/*
 * Runs AssetsValidator over small asset folders written to a temporary directory and checks the
 * errors and counts it returns. Each test writes build.json, settings.json and the scenes or
 * prefabs it needs, runs the validator on the folder, and compares the error text. The fixture
 * owns the directory, so tests share no files. A component registered here gives the settings
 * something to be applied to.
 */
#include "platform/scene/AssetsValidator.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/Reflection.hpp"

namespace boleia {
namespace {

namespace fs = std::filesystem;

// Reads its setting default, to show that the dry spawn sees the build settings.
class SceneTestSetting : public Component {
 public:
  std::int32_t level = 0;
};

// Registration lets scene JSON name the type, and ties level to the key test.level. The field is
// an integer, so a setting of "alto" is reported as not fitting while 3 is accepted.
BOLEIA_COMPONENT(SceneTestSetting) {
  t.field("level", &SceneTestSetting::level);
  t.settingDefault("level", "test.level");
}

class AssetsValidatorTest : public ::testing::Test {
 protected:
  AssetsValidatorTest() {
    // mkdtemp overwrites the X's in place, so the template must be a writable string, and dir is
    // taken from it only after the call succeeds.
    std::string tmpl = (fs::temp_directory_path() / "boleia-validate-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    dir = tmpl;
    fs::create_directories(dir / "scenes");
  }
  ~AssetsValidatorTest() override {
    // The error_code overload keeps a failed cleanup from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void write(const std::string& relative, const std::string& text) const {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // validator runs. Writing a name again replaces its content, which lets one test go through
    // several versions of settings.json. Folders are not created here and must already exist.
    std::ofstream(dir / relative, std::ios::binary) << text;
  }
  std::string errors() const {
    // Each call validates the folder afresh, so edits made between two calls show in the second.
    const auto result = AssetsValidator::run(dir);
    std::string out;
    for (const auto& e : result.errors.all()) out += e.text() + "\n";
    return out;
  }
  fs::path dir;
};

TEST_F(AssetsValidatorTest, ChecksTheBuildListTheSettingsAndEveryListedScene) {
  write("build.json", R"({"scenes": ["Inicio", "Garagem", "Cidade"]})");
  write("settings.json", R"({"test.level": "alto"})");
  write("scenes/Inicio.json",
        R"({"objects": [{"name": "A", "components": [{"type": "SceneTestSetting"}]}]})");
  write("scenes/Garagem.json", R"({"objects": [{"name": "A", "components": [{"type": "Nenhum"}]}]})");
  // Cidade is in the build list but was never written. The exact comparison also fixes the order,
  // that of the build list, and shows that a bad scene does not stop the ones after it.
  const std::string out = errors();
  const std::string scenes = (dir / "scenes").string();
  // The dry spawn applies the build settings as the game does.
  EXPECT_EQ(out, scenes + "/Inicio.json: setting 'test.level' does not fit SceneTestSetting.level: stoll\n" +
                     scenes +
                     "/Garagem.json: /objects/0/components/0/type: unknown component type 'Nenhum'\n" +
                     scenes + "/Cidade.json: cannot read the file\n");

  write("settings.json", R"({"test.level": [1]})");
  EXPECT_NE(errors().find("settings.json: setting 'test.level' must be a string or a number"),
            std::string::npos);
  // The comma after 1 promises another key, so the parser stops at the closing brace: third line,
  // first column.
  write("settings.json", "{\n\"a\": 1,\n}");
  EXPECT_NE(errors().find("settings.json:3:1: malformed JSON"), std::string::npos) << errors();
  fs::remove(dir / "build.json");
  EXPECT_NE(errors().find("build.json: cannot read the file"), std::string::npos);
}

TEST_F(AssetsValidatorTest, AValidFolderHasNoErrorsAndCountsItsScenes) {
  write("build.json", R"({"scenes": ["Inicio"]})");
  write("settings.json", R"({"test.level": 3})");
  write("scenes/Inicio.json",
        R"({"objects": [{"name": "A", "components": [{"type": "SceneTestSetting"}]}]})");
  const auto result = AssetsValidator::run(dir);
  EXPECT_TRUE(result.errors.empty());
  EXPECT_EQ(result.scenes, 1u);
}

// A material or mesh the resource library does not have is an error (the
// game would draw the thing without it), in a scene and in a streamed piece;
// the library's own names (the town's road paint among them) pass.
TEST_F(AssetsValidatorTest, AMaterialOrMeshTheLibraryLacksIsAnError) {
  write("build.json", R"({"scenes": ["Inicio"]})");
  write("settings.json", R"({"test.level": 3})");
  write("scenes/Inicio.json", R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer",
        "fields": {"mesh": "Cubo", "materials": ["Tinta", "Asfalto", "Nada"]}}]}]})");
  fs::create_directories(dir / "prefabs" / "Cidade");
  write("prefabs/Cidade/Celula_0_0.json",
        R"({"objects": [{"name": "B", "components": [{"type": "MeshRenderer",
        "fields": {"mesh": "Sumiu", "materials": ["Concreto"]}}]}]})");
  // Tinta and Asfalto share a list with Nada, so the missing name must be reported without
  // dragging its neighbours in. The names are searched with their quotes, as the messages print
  // them.
  const std::string out = errors();
  EXPECT_NE(out.find("Inicio.json"), std::string::npos) << out;
  EXPECT_NE(out.find("no material named 'Nada'"), std::string::npos) << out;
  EXPECT_NE(out.find("no mesh named 'Sumiu'"), std::string::npos) << out;
  EXPECT_EQ(out.find("'Tinta'"), std::string::npos) << out;
  EXPECT_EQ(out.find("'Asfalto'"), std::string::npos) << out;
  EXPECT_EQ(out.find("'Concreto'"), std::string::npos) << out;
}

TEST_F(AssetsValidatorTest, StreamedPiecesInThePrefabFoldersAreCheckedOnTheirOwn) {
  // No scene instances a city's cells: the validator reads every file in
  // the folders under prefabs/, with the prefabs of prefabs/ itself.
  write("build.json", R"({"scenes": ["Inicio"]})");
  write("settings.json", R"({"test.level": 3})");
  write("scenes/Inicio.json", R"({"objects": [{"name": "A"}]})");
  fs::create_directories(dir / "prefabs" / "Cidade");
  write("prefabs/Poste.json", R"({"objects": [{"name": "Poste"}]})");
  // This prefab has an unknown component type but lies directly in prefabs/ and nothing instances
  // it, so it must add neither an error nor a piece.
  write("prefabs/Instanciado.json", R"({"objects": [{"name": "X", "components": [{"type": "SoNaCena"}]}]})");
  write("prefabs/Cidade/Celula_0_0.json", R"({"objects": [{"prefab": "Poste", "name": "P1"}]})");
  write("prefabs/Cidade/Celula_1_0.json",
        R"({"objects": [{"name": "B", "components": [{"type": "Nenhum"}]}]})");
  write("prefabs/Cidade/notas.txt", "not a piece");
  const auto result = AssetsValidator::run(dir);
  EXPECT_EQ(result.scenes, 1u);
  // The two Celula files count; notas.txt and the two prefabs directly in prefabs/ do not.
  EXPECT_EQ(result.pieces, 2u);
  // Fatal on failure, because the next check indexes the first error.
  ASSERT_EQ(result.errors.size(), 1u);
  EXPECT_EQ(result.errors[0].text(), (dir / "prefabs/Cidade/Celula_1_0.json").string() +
                                         ": /objects/0/components/0/type: unknown component type 'Nenhum'");
}

}  // namespace
}  // namespace boleia
