#pragma once
// Runs the built game (or the validator) as a child process, started
// directly (no shell), with its output captured in files of a temporary
// folder that the helper also offers for assets and data.

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace boleia::e2e {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& relative, const std::string& text) const;
  std::string read(const std::string& relative) const;

 private:
  std::string path_;
};

struct ProcessResult {
  int status = -1;  // exit status; 128 + signal when killed
  std::string out;
  std::string err;
};

// The game executable and the validator of this build.
std::string gameExe();
std::string validatorExe();  // empty when it is not built

// The game processes started after this open their window on SDL's
// offscreen driver with no sound device (a windowed run keeps the leak
// checker off by itself: see startProcess).
void useOffscreenWindow();

// Runs `exe args...`; waits for it.
ProcessResult runProcess(const std::string& exe, const std::vector<std::string>& args);

// Starts it and returns at once; `finish` waits.
struct RunningProcess {
  int pid = -1;
  std::string outFile, errFile;
};
RunningProcess startProcess(const std::string& exe, const std::vector<std::string>& args, const TempDir& tmp);
ProcessResult finishProcess(const RunningProcess& p);

// The arguments that start the shipped game (the source tree's assets)
// without a window, its saved game in <tmp>/data; `more` follow them.
std::vector<std::string> shippedGame(const TempDir& tmp, const std::vector<std::string>& more = {});

// The arguments that play the script <tmp>/<scriptFile> in the shipped game
// in pt-BR and dump the end to <tmp>/<dump> (no dump when it is empty).
std::vector<std::string> shippedScript(const TempDir& tmp, const std::string& scriptFile,
                                       const std::string& dump);

// Writes `script` to <tmp>/<name>.txt and plays it so.
ProcessResult playShipped(const TempDir& tmp, const std::string& name, const std::string& script,
                          const std::string& dump);

// `text` with every `key` in it replaced by `value`.
std::string fill(std::string text, const std::string& key, const std::string& value);

// Plays `script` (with {tmp} standing for the temporary folder) in the
// shipped game started straight in the city, in a window or headless.
ProcessResult playCity(const TempDir& tmp, const std::string& script, bool window);

// Script lines of the shipped game: from the garage, truck 1 (it is free)
// taken to the first city, which has finished loading.
inline constexpr const char* kFreeTruckToCity = R"(press Canvas/Painel1/Comprar
frames 1
press Canvas/Painel1/Comecar
frames 2
press Canvas/EscolhaCidade/Cidade0
seconds 3.5
)";

// Script lines of the first city: from the fuel station's bay, beside the
// right-hand lane, full throttle until the pump catches the truck, and a
// moment for its panel.
inline constexpr const char* kDriveIntoThePump = R"(place Caminhao 8.55 1 14
hold up
seconds 4
release up
seconds 1.5
)";

// The yard's 4x2 tractor ("Caminhao", tagged "Truck") at `position` (a
// JSON array), turned by `rotation` (Euler degrees; none when empty), with
// `fields` (", "-led JSON members) added to its controller's. With the
// chassis at 1 m over the ground its wheels touch at half travel.
std::string yardTruck(const std::string& position, const std::string& rotation = "",
                      const std::string& fields = "");

// That tractor 40 m from the far edge of a 100 m yard ("Chao"). Two
// objects of a scene's list, without the brackets round it.
const std::string& truckYardObjects();

// A tiny assets folder: build.json with the scenes in order, settings.json
// and scenes/<name>.json.
void writeAssets(const TempDir& dir, const std::vector<std::pair<std::string, std::string>>& scenes,
                 const std::string& settings = R"({"prefsAutoSaveSeconds": 2})");

}  // namespace boleia::e2e
