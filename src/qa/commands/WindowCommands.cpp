// What only a window has: the frame as a picture, and the mouse on the
// interface as the player uses it.

#include "qa/Runner.hpp"
#include "qa/RunnerHost.hpp"
#include "qa/ScriptCommands.hpp"
#include "qa/ScriptPlayer.hpp"

namespace boleia {

namespace {
// Gives the window's host or fails the script; what completes the message, as in "no mouse: the
// session runs headless". The dereference below relies on scriptFail not returning.
RunnerHost& host(ScriptPlayer& p, const char* what) {
  if (!p.runner().host()) scriptFail(std::string("no ") + what + ": the session runs headless");
  return *p.runner().host();
}
}  // namespace

BOLEIA_SCRIPT_COMMANDS(Window) {
  table.add({"screenshot",
             "screenshot <file>   the frame as the player sees it, a 24-bit PNG (window runs only)",
             [](ScriptArgs& a, ScriptCommand& c) {
               // rest() takes what is left of the line, so no end() follows, and a missing name
               // has to be caught here as an empty string.
               c.path = a.rest();
               if (c.path.empty()) throw ScriptError("missing picture file");
             },
             [](ScriptPlayer& p, const ScriptCommand& c) {
               // Filled in by the host with the reason when the picture cannot be written.
               std::string why;
               if (!host(p, "picture to save").screenshot(c.path, why))
                 scriptFail("the screenshot could not be written: " + why);
             }});
  table.add(
      {"click",
       "click <x> <y>   a mouse click at a point of the 1280x720 interface, top left 0 0 (window runs only)",
       [](ScriptArgs& a, ScriptCommand& c) {
         // A braced list is evaluated left to right, so x is surely read before y; function
         // arguments would not promise that order.
         c.numbers = {a.number("x"), a.number("y")};
         a.end();
       },
       [](ScriptPlayer& p, const ScriptCommand& c) {
         host(p, "mouse").click(static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1]));
       }});
  table.add({"window-key",
             "window-key <name>   a key the window answers itself, pressed and released (f11: fullscreen; "
             "window runs only)",
             [](ScriptArgs& a, ScriptCommand& c) {
               c.text = a.required("key name");
               a.end();
               // An unknown key is refused while the script is parsed, so only f11 reaches the run
               // step.
               if (c.text != "f11")
                 throw ScriptError("the window answers no key '" + c.text + "' itself (f11)");
             },
             [](ScriptPlayer& p, const ScriptCommand& c) {
               // A false answer from the host fails the script, so a key press without effect does
               // not go unnoticed.
               if (!host(p, "window key").windowKey(c.text)) scriptFail("the window took no " + c.text);
             }});
}

}  // namespace boleia
