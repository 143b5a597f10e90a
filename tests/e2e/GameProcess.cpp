/*
 * Runs the game as a child process for the tests and gives each test a scratch folder for scripts,
 * assets, saved games and captured output. startProcess forks and execs with both output streams
 * sent to files, and finishProcess waits for the child and reads those files back, so the folder
 * given to startProcess must outlive the call to finishProcess. The play helpers write a script
 * into the caller's folder, build the argument list and go through runProcess. Runs that share one
 * TempDir share its data folder, which is how a later run finds what an earlier one saved.
 */
#include "GameProcess.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace boleia::e2e {

namespace fs = std::filesystem;

TempDir::TempDir() {
  // mkdtemp replaces the X's in place, so the template has to be a writable string, and path_
  // takes the finished name.
  std::string tmpl = (fs::temp_directory_path() / "boleia-e2e-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void TempDir::write(const std::string& relative, const std::string& text) const {
  const fs::path p = fs::path(path_) / relative;
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string.
std::string TempDir::read(const std::string& relative) const {
  std::ifstream in(fs::path(path_) / relative, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string gameExe() {
  return BOLEIA_GAME_EXE;
}

std::string validatorExe() {
  const fs::path game = fs::path(BOLEIA_GAME_EXE).parent_path();
  for (const fs::path& p : {game.parent_path() / "tools" / "boleia_validate", game / "boleia_validate"})
    if (fs::exists(p)) return p.string();
  return {};
}

RunningProcess startProcess(const std::string& exe, const std::vector<std::string>& args,
                            const TempDir& tmp) {
  // Shared by all calls, so several runs in one folder keep separate files: the first gets
  // stdout-1 and stderr-1, the next stdout-2 and stderr-2.
  static int serial = 0;
  RunningProcess p;
  p.outFile = tmp / ("stdout-" + std::to_string(++serial));
  p.errFile = tmp / ("stderr-" + std::to_string(serial));
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(exe.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // A game in a window draws through Mesa's software rasterizer, which
  // keeps some of its compiled shaders' memory to the end of the process:
  // under the leak checker that is not the game's leak.
  std::string asanOptions;
  const bool windowed = std::find(args.begin(), args.end(), "--headless") == args.end();
  // Built before the fork and appended to the inherited options, so the other settings stay in
  // force.
  if (const char* asan = getenv("ASAN_OPTIONS"); asan && windowed) {
    asanOptions = std::string("ASAN_OPTIONS=") + asan + ":detect_leaks=0";
  }
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int out = ::open(p.outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(p.errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // _exit ends the child without running the test program's exit handlers or flushing its copied
    // buffers. 126 means that the output files could not be opened, 127 below that exec failed.
    if (out < 0 || err < 0) _exit(126);
    dup2(out, 1);
    dup2(err, 2);
    // Only the arguments choose the folders; values set in the tester's own environment do not
    // reach the child.
    unsetenv("BOLEIA_ASSETS");
    unsetenv("BOLEIA_DATA_DIR");
    if (!asanOptions.empty()) putenv(asanOptions.data());
    execv(exe.c_str(), argv.data());
    _exit(127);
  }
  p.pid = pid;
  return p;
}

ProcessResult finishProcess(const RunningProcess& p) {
  ProcessResult r;
  int status = 0;
  // A signal can interrupt the wait, which is then simply repeated.
  while (waitpid(p.pid, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  }
  // A child ended by SIGKILL (9) reports 137.
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  auto slurp = [](const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  };
  r.out = slurp(p.outFile);
  r.err = slurp(p.errFile);
  return r;
}

void useOffscreenWindow() {
  // Changes this process's environment, which later children inherit. The video driver is forced,
  // while an audio driver already set is kept.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
}

ProcessResult runProcess(const std::string& exe, const std::vector<std::string>& args) {
  // Holds only the two output files; their text is already in the result when the folder is
  // removed.
  TempDir tmp;
  return finishProcess(startProcess(exe, args, tmp));
}

std::vector<std::string> shippedGame(const TempDir& tmp, const std::vector<std::string>& more) {
  // --headless must stay first, because playCity drops the first element to open a window.
  std::vector<std::string> args = {"--headless", "--assets", std::string(BOLEIA_SOURCE_DIR) + "/assets",
                                   "--data-dir", tmp / "data"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

std::vector<std::string> shippedScript(const TempDir& tmp, const std::string& scriptFile,
                                       const std::string& dump) {
  std::vector<std::string> args = shippedGame(tmp, {"--culture", "pt-BR", "--script", tmp / scriptFile});
  if (!dump.empty()) args.insert(args.end(), {"--dump", tmp / dump});
  return args;
}

ProcessResult playShipped(const TempDir& tmp, const std::string& name, const std::string& script,
                          const std::string& dump) {
  tmp.write(name + ".txt", script);
  return runProcess(gameExe(), shippedScript(tmp, name + ".txt", dump));
}

std::string fill(std::string text, const std::string& key, const std::string& value) {
  // Each search starts again from the beginning, so the key must not be empty and the value must
  // not contain it, or the loop would never end.
  for (std::size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, key.size(), value);
  return text;
}

ProcessResult playCity(const TempDir& tmp, const std::string& script, bool window) {
  tmp.write("session.txt", fill(script, "{tmp}", tmp.path()));
  std::vector<std::string> args = shippedGame(tmp, {"--scene", "Cidade", "--script", tmp / "session.txt"});
  if (window) args.erase(args.begin());  // shippedGame's first word is --headless
  return runProcess(gameExe(), args);
}

void writeAssets(const TempDir& dir, const std::vector<std::pair<std::string, std::string>>& scenes,
                 const std::string& settings) {
  nlohmann::json build = {{"scenes", nlohmann::json::array()}};
  for (const auto& [name, text] : scenes) {
    build["scenes"].push_back(name);
    dir.write("assets/scenes/" + name + ".json", text);
  }
  dir.write("assets/build.json", build.dump());
  dir.write("assets/settings.json", settings);
}

std::string yardTruck(const std::string& position, const std::string& rotation, const std::string& fields) {
  // The arguments are pasted in as raw JSON. Extra fields land right after "config", hence their
  // leading comma: `, "fuel": 360` gives {"config": "4x2", "fuel": 360}.
  return R"({"name": "Caminhao", "tag": "Truck", "position": )" + position +
         (rotation.empty() ? "" : R"(, "rotation": )" + rotation) + R"(,
   "components": [{"type": "BoxCollider", "fields": {"size": [2.5, 1.2, 6], "center": [0, 0.3, 0]}},
                  {"type": "RigidBody", "fields": {"mass": 8200}},
                  {"type": "VehicleController", "fields": {"config": "4x2")" +
         fields + R"(}}],
   "children": [
     {"name": "Roda0", "components": [{"type": "WheelCollider", "fields": {"center": [-1.02, -0.33, 1.85]}}]},
     {"name": "Roda1", "components": [{"type": "WheelCollider", "fields": {"center": [1.02, -0.33, 1.85]}}]},
     {"name": "Roda2", "components": [{"type": "WheelCollider", "fields": {"center": [-0.93, -0.33, -1.85]}}]},
     {"name": "Roda3", "components": [{"type": "WheelCollider", "fields": {"center": [0.93, -0.33, -1.85]}}]}
   ]})";
}

const std::string& truckYardObjects() {
  // Built once and kept for the whole program, so the returned reference stays valid. The ground
  // box is 1 m high and centred at y = -0.5, which puts its top at y = 0.
  static const std::string objects =
      R"(
  {"name": "Chao", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [100, 1, 100]}}]},
  )" + yardTruck("[0, 1, -40]");
  return objects;
}

}  // namespace boleia::e2e
