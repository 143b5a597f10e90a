// boleia_validate [--no-layout] [assets-dir]: checks the build list, the
// build settings and every scene of the build the way the game loads them,
// and lays every scene's interface out at each screen size the game must
// fit (platform/ui/SceneLayoutCheck.hpp): a text cut short or too small,
// controls on each other, texts on each other, anything partly off the
// screen or a control smaller than a fingertip is an error naming the size
// and the object. Prints each error with its file and place, and each
// warning (a scene that loads but is most likely not what was meant); exit
// status 1 on any error.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/gl/FittedTextMeasure.hpp"
#include "platform/scene/AssetsValidator.hpp"
#include "platform/ui/SceneLayoutCheck.hpp"

int main(int argc, char** argv) {
  bool layout = true;
  std::filesystem::path assets = "assets";
  bool assetsGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      std::fprintf(stderr, "usage: boleia_validate [--no-layout] [assets-dir]\n");
      return 0;
    }
    if (arg == "--no-layout") {
      layout = false;
    } else if (!assetsGiven && (arg.empty() || arg[0] != '-')) {
      assets = arg, assetsGiven = true;
    } else {
      std::fprintf(stderr, "usage: boleia_validate [--no-layout] [assets-dir]\n");
      return 2;
    }
  }
  if (!assetsGiven)
    if (const char* env = std::getenv("BOLEIA_ASSETS"); env && *env) assets = env;
  std::unique_ptr<boleia::FittedTextMeasure> text;
  if (layout) {
    try {
      text = std::make_unique<boleia::FittedTextMeasure>();
    } catch (const std::exception& e) {
      std::printf("boleia_validate: the interface's fonts cannot be opened (%s)\n", e.what());
      return 1;
    }
  }
  boleia::AssetsValidator::Inspect inspect;
  if (layout)
    inspect = [&](boleia::Scene& scene, const std::string& file, boleia::SceneErrors& errors) {
      for (const std::string& fault : boleia::checkSceneLayout(scene, text.get()))
        errors.add(file, "layout", fault);
    };
  const auto result = boleia::AssetsValidator::run(assets, inspect);
  for (const auto& w : result.errors.warnings()) std::printf("warning: %s\n", w.text().c_str());
  for (const auto& e : result.errors.all()) std::printf("%s\n", e.text().c_str());
  if (!result.errors.empty()) {
    std::printf("boleia_validate: %zu error(s) in %s\n", result.errors.size(), assets.string().c_str());
    return 1;
  }
  const std::size_t warnings = result.errors.warnings().size();
  std::printf("boleia_validate: %s is valid (%zu scenes, %zu streamed pieces and the build settings)",
              assets.string().c_str(), result.scenes, result.pieces);
  if (layout) std::printf(", interfaces laid out at 5 screen sizes");
  if (warnings) std::printf(", %zu warning(s)", warnings);
  std::printf("\n");
  return 0;
}
