// boleia_validate [assets-dir]: checks the build list, the build settings
// and every scene of the build the way the game loads them. Prints each
// error with its file and place, and each warning (a scene that loads but
// is most likely not what was meant); exit status 1 on any error.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/scene/AssetsValidator.hpp"

int main(int argc, char** argv) {
  if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
    std::fprintf(stderr, "usage: boleia_validate [assets-dir]\n");
    return argc > 2 ? 2 : 0;
  }
  std::filesystem::path assets = "assets";
  if (argc == 2) {
    assets = argv[1];
  } else if (const char* env = std::getenv("BOLEIA_ASSETS"); env && *env) {
    assets = env;
  }
  const auto result = boleia::AssetsValidator::run(assets);
  for (const auto& w : result.errors.warnings()) std::printf("warning: %s\n", w.text().c_str());
  for (const auto& e : result.errors.all()) std::printf("%s\n", e.text().c_str());
  if (!result.errors.empty()) {
    std::printf("boleia_validate: %zu error(s) in %s\n", result.errors.size(), assets.string().c_str());
    return 1;
  }
  const std::size_t warnings = result.errors.warnings().size();
  std::printf("boleia_validate: %s is valid (%zu scenes, %zu streamed pieces and the build settings)",
              assets.string().c_str(), result.scenes, result.pieces);
  if (warnings) std::printf(", %zu warning(s)", warnings);
  std::printf("\n");
  return 0;
}
