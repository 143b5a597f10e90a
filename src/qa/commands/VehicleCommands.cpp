// Trucks:
//   drive-log <path> <file>   one CSV line per physics step for the truck at <path>
//
// The file is named by the script, like the dump's (the script is the QA
// operator's own input).

#include <string>

#include "packages/vehicle/VehicleController.hpp"
#include "platform/core/GameObject.hpp"
#include "qa/DriveLog.hpp"
#include "qa/ScriptCommands.hpp"
#include "qa/ScriptPlayer.hpp"

namespace boleia {

BOLEIA_SCRIPT_COMMANDS(Vehicle) {
  table.add({"drive-log", "drive-log <path> <file>   CSV of the truck's readings, one line per physics step",
             [](ScriptArgs& a, ScriptCommand& c) {
               c.path = a.required("object path");
               c.text = a.required("file name");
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
