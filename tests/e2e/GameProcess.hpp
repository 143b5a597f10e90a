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

// Runs `exe args...`; waits for it.
ProcessResult runProcess(const std::string& exe, const std::vector<std::string>& args);

// Starts it and returns at once; `finish` waits.
struct RunningProcess {
  int pid = -1;
  std::string outFile, errFile;
};
RunningProcess startProcess(const std::string& exe, const std::vector<std::string>& args, const TempDir& tmp);
ProcessResult finishProcess(const RunningProcess& p);

// A 4x2 tractor ("Caminhao", tagged "Truck") 40 m from the far edge of a
// 100 m yard ("Chao"): the chassis at 1 m, wheels touching at half travel.
// Two objects of a scene's list, without the brackets round it.
extern const char* const kTruckYardObjects;

// A tiny assets folder: build.json with the scenes in order, settings.json
// and scenes/<name>.json.
void writeAssets(const TempDir& dir, const std::vector<std::pair<std::string, std::string>>& scenes,
                 const std::string& settings = R"({"prefsAutoSaveSeconds": 2})");

}  // namespace boleia::e2e
