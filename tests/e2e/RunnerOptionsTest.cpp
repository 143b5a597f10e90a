// Where the game keeps its saved data and finds its assets.

#include "qa/RunnerOptions.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "GameProcess.hpp"

namespace boleia {
namespace {

// Sets (or clears, for nullopt) an environment variable for one test.
class EnvVar {
 public:
  // getenv returns a pointer into the environment that a later setenv may overwrite, so the old
  // value is copied into a string before anything changes. old_ stays empty only when the variable
  // was not set, which the destructor keeps apart from a variable set to "".
  EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~EnvVar() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(RunnerOptionsTest, DataFolderComesFromOptionThenEnvironmentThenTheXdgDefault) {
  struct Case {
    std::string option;
    std::optional<std::string> dataDir, xdg, home;
    std::string expected;
  };
  // An empty XDG_DATA_HOME counts as unset and falls through to HOME. With nothing set at all the
  // result is an empty path.
  const Case cases[] = {
      {"/opt/d", "/env/d", "/xdg", "/home/u", "/opt/d"},
      {"", "/env/d", "/xdg", "/home/u", "/env/d"},
      {"", std::nullopt, "/xdg", "/home/u", "/xdg/boleia"},
      {"", std::nullopt, "", "/home/u", "/home/u/.local/share/boleia"},
      {"", std::nullopt, std::nullopt, std::nullopt, ""},
  };
  for (const auto& c : cases) {
    // All three variables are set or cleared for each row, so the environment of the machine
    // running the test cannot change a result.
    EnvVar a("BOLEIA_DATA_DIR", c.dataDir), b("XDG_DATA_HOME", c.xdg), h("HOME", c.home);
    EXPECT_EQ(RunnerOptions::resolveDataDir(c.option).string(), c.expected) << c.expected;
  }
}

TEST(RunnerOptionsTest, AssetsComeFromOptionThenEnvironmentThenBesideTheBuild) {
  e2e::TempDir tmp;
  tmp.write("repo/assets/build.json", "{}");
  const std::string exe = tmp / "repo/build/debug/src/boleia";
  {
    EnvVar env("BOLEIA_ASSETS", "/env/assets");
    EXPECT_EQ(RunnerOptions::resolveAssetsDir("/opt/assets", exe), "/opt/assets");
    EXPECT_EQ(RunnerOptions::resolveAssetsDir("", exe), "/env/assets");
  }
  EnvVar env("BOLEIA_ASSETS", std::nullopt);
  // From repo/build/debug/src, the executable's folder, the match is three levels up. The
  // executable itself is not created, only assets/build.json.
  EXPECT_EQ(RunnerOptions::resolveAssetsDir("", exe), tmp / "repo/assets");
}

// --help names the benchmarks, read before the rest of the command line,
// with every case.
TEST(RunnerOptionsTest, HelpListsTheBenchmarksAndTheirCases) {
  const e2e::ProcessResult r = e2e::runProcess(e2e::gameExe(), {"--help"});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* text : {"--bench city", "--bench CASE", "boxes, boxes-noshadow, ui, empty", "--script"})
    EXPECT_NE(r.out.find(text), std::string::npos) << text << " in\n" << r.out;
}

}  // namespace
}  // namespace boleia
