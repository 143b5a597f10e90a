// Trucks:
//   drive-log <path> <file>   one CSV line per physics step for the truck at <path>
//
// The file name is relative to the runner's working folder and may not
// climb out of it (no absolute paths, no "..").

#include <string>

#include "app/DriveLog.hpp"
#include "app/ScriptCommands.hpp"
#include "app/ScriptPlayer.hpp"
#include "packages/vehicle/VehicleController.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

namespace {

bool safeRelativePath(const std::string& p) {
  if (p.empty() || p.front() == '/' || p.front() == '\\' || p.find(':') != std::string::npos) return false;
  std::size_t start = 0;
  while (start <= p.size()) {
    const std::size_t end = p.find_first_of("/\\", start);
    const std::string part = p.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (part == "..") return false;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return true;
}

}  // namespace

BOLEIA_SCRIPT_COMMANDS(Vehicle) {
  table.add({"drive-log", "drive-log <path> <file>   CSV of the truck's readings, one line per physics step",
             [](ScriptArgs& a, ScriptCommand& c) {
               c.path = a.required("object path");
               c.text = a.required("file name");
               if (!safeRelativePath(c.text))
                 throw ScriptError("expected a relative file name inside the working folder");
               a.end();
             },
             [](ScriptPlayer& p, const ScriptCommand& c) {
               GameObject& o = p.object(c.path);
               if (!o.getComponent<VehicleController>())
                 scriptFail("'" + o.path() + "' has no VehicleController");
               DriveLog* log = o.getComponent<DriveLog>();
               if (!log) log = &o.addComponent<DriveLog>();
               std::string error;
               if (!log->open(c.text, error)) scriptFail(error);
             }});
}

}  // namespace boleia
