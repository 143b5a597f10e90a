/*
 * Picks the data folder and the assets folder from an explicit option, then environment variables,
 * then built-in places, stopping at the first that answers.
 */
#include "qa/RunnerOptions.hpp"

#include <cstdlib>
#include <system_error>

namespace boleia {

namespace fs = std::filesystem;

namespace {
// A variable set to nothing reads the same as an unset one, so callers move on to their next
// choice.
std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}
}  // namespace

fs::path RunnerOptions::resolveDataDir(const std::string& option) {
  if (!option.empty()) return option;
  if (auto v = env("BOLEIA_DATA_DIR"); !v.empty()) return v;
  if (auto v = env("XDG_DATA_HOME"); !v.empty()) return fs::path(v) / "boleia";
  if (auto v = env("HOME"); !v.empty()) return fs::path(v) / ".local" / "share" / "boleia";
  return {};
}

fs::path RunnerOptions::resolveAssetsDir(const std::string& option, const fs::path& exe) {
  if (!option.empty()) return option;
  if (auto v = env("BOLEIA_ASSETS"); !v.empty()) return v;
  std::error_code ec;
  const fs::path exeDir = fs::weakly_canonical(exe, ec).parent_path();
  // build/<preset>/src/boleia in the source tree, or assets/ beside an installed executable.
  for (const fs::path& candidate :
       {exeDir / ".." / ".." / ".." / "assets", exeDir / "assets", fs::path("assets")})
    if (fs::exists((candidate / "build.json").lexically_normal(), ec)) return candidate.lexically_normal();
  // Nothing held build.json, so a non-empty result does not prove that the folder exists.
  return "assets";
}

}  // namespace boleia
