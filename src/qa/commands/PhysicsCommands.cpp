// Bodies and the physics clock:
//   place <path> <x> <y> <z> [<rx> <ry> <rz>]   teleport (a body keeps its velocity)
//   push <path> <vx> <vy> <vz>                  set the body's velocity
//   expect-near <path> <x> <y> <z> <tolerance>  world position within the distance
//   physics-steps <N>                           N frames of one physics step each
//   wheel-contact <path> air | ground <forward slip> <sideways slip>
//                                               the wheel's contact for the next step

#include <cmath>

#include <fmt/format.h>
#include <glm/glm.hpp>

#include "platform/core/Engine.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/WheelCollider.hpp"
#include "qa/Runner.hpp"
#include "qa/ScriptCommands.hpp"
#include "qa/ScriptPlayer.hpp"

namespace boleia {

namespace {

// Takes three numbers from index at, so at = 3 reads entries 3, 4 and 5. The at() calls throw on a
// short list instead of reading past its end.
glm::vec3 vec(const std::vector<double>& n, std::size_t at) {
  return {static_cast<float>(n.at(at)), static_cast<float>(n.at(at + 1)), static_cast<float>(n.at(at + 2))};
}

std::string vecText(const glm::vec3& v) {
  // Adding 0.f turns a negative zero into plain 0, so a message does not show "-0".
  return fmt::format("{:g} {:g} {:g}", v.x + 0.f, v.y + 0.f, v.z + 0.f);
}

// `path` and `count` numbers.
void pathAndNumbers(ScriptArgs& a, ScriptCommand& c, int count, const char* what) {
  // The path comes first, then exactly count numbers, all asked for under the same description.
  c.path = a.required("object path");
  for (int i = 0; i < count; ++i) c.numbers.push_back(a.number(what));
  a.end();
}

}  // namespace

BOLEIA_SCRIPT_COMMANDS(Physics) {
  table.add({"place", "place <path> <x y z> [<rx ry rz>]   teleport the object (a body keeps its velocity)",
             [](ScriptArgs& a, ScriptCommand& c) {
               c.path = a.required("object path");
               for (int i = 0; i < 3; ++i) c.numbers.push_back(a.number("x y z"));
               // The rotation is all or nothing: one word after the position makes all three
               // angles required. The list therefore ends with 3 or 6 numbers, and the run step
               // tells the two forms apart by its size.
               if (!a.atEnd())
                 for (int i = 0; i < 3; ++i) c.numbers.push_back(a.number("rx ry rz"));
               a.end();
             },
             [](ScriptPlayer& p, const ScriptCommand& c) {
               Transform& t = p.object(c.path).transform();
               t.setPosition(vec(c.numbers, 0));
               // Without angles the object keeps the rotation it has.
               if (c.numbers.size() >= 6) t.setEulerAngles(vec(c.numbers, 3));
             }});
  table.add({"push", "push <path> <vx vy vz>   set the body's velocity (m/s)",
             [](ScriptArgs& a, ScriptCommand& c) { pathAndNumbers(a, c, 3, "vx vy vz"); },
             [](ScriptPlayer& p, const ScriptCommand& c) {
               GameObject& o = p.object(c.path);
               auto* rb = o.getComponent<RigidBody>();
               // The line after uses rb unchecked, so this relies on scriptFail not returning.
               if (!rb) scriptFail("'" + o.path() + "' has no RigidBody");
               rb->setVelocity(vec(c.numbers, 0));
             }});
  table.add({"expect-near", "expect-near <path> <x y z> <tolerance>   world position within the distance",
             [](ScriptArgs& a, ScriptCommand& c) {
               // Entries 0 to 2 are the position and entry 3 is the tolerance, which is why back()
               // is the one tested for a negative value.
               pathAndNumbers(a, c, 4, "x y z tolerance");
               if (c.numbers.back() < 0) throw ScriptError("expected a tolerance of 0 or more");
             },
             [](ScriptPlayer& p, const ScriptCommand& c) {
               const glm::vec3 want = vec(c.numbers, 0);
               const glm::vec3 at = p.object(c.path).transform().position();
               const double off = glm::distance(at, want);
               // Written as a negated <= so that a NaN distance fails too; off > tolerance would
               // let it pass. The limit itself passes: an object at 3 4 0 is 5 away from 0 0 0,
               // which meets a tolerance of 5 and fails one of 4.9.
               if (!(off <= c.numbers.at(3)))
                 scriptFail(fmt::format("expected '{}' within {:g} of {}, it is at {} ({:.3g} away)", c.path,
                                        c.numbers.at(3), vecText(want), vecText(at), off));
             }});
  table.add({"physics-steps", "physics-steps <N>   N frames of one physics step each",
             [](ScriptArgs& a, ScriptCommand& c) {
               const double n = a.number("a step count");
               // 2.5 is refused because floor gives 2, and NaN because it never equals itself. The
               // upper bound also keeps the cast to long long in range. Zero is accepted and runs
               // no frame.
               if (n < 0 || n != std::floor(n) || n > 1e9)
                 throw ScriptError("expected a whole step count of 0 or more");
               c.count = static_cast<long long>(n);
               a.end();
             },
             [](ScriptPlayer& p, const ScriptCommand& c) {
               Engine& e = p.engine();
               // A stop request is looked at before each frame, so a long count can end early
               // without an error. Each frame is given exactly the fixed step as its length, which
               // is what makes it one physics step.
               for (long long i = 0; i < c.count && !p.runner().stopRequested(); ++i)
                 e.frame(e.time().fixedDeltaTime());
             }});
  table.add(
      {"wheel-contact",
       "wheel-contact <path> air|ground [<forward slip> <sideways slip>]   the WheelCollider's contact as "
       "the next fixedUpdate reads it (the physics step after it measures again)",
       [](ScriptArgs& a, ScriptCommand& c) {
         c.path = a.required("object path");
         const std::string where = a.required("air or ground");
         if (where != "air" && where != "ground")
           throw ScriptError("expected air or ground, found '" + where + "'");
         // Slips are read only for ground. For air the list stays empty, so the run step must look
         // at the flag before it indexes the numbers.
         c.flag = where == "ground";
         if (c.flag) {
           c.numbers.push_back(a.number("a forward slip"));
           c.numbers.push_back(a.number("a sideways slip"));
         }
         a.end();
       },
       [](ScriptPlayer& p, const ScriptCommand& c) {
         GameObject& o = p.object(c.path);
         auto* wheel = o.getComponent<WheelCollider>();
         if (!wheel) scriptFail("'" + o.path() + "' has no WheelCollider");
         // Having the component is not enough: a wheel that is not active and enabled fails the
         // script instead of being given a contact.
         if (!wheel->isActiveAndEnabled()) scriptFail("'" + o.path() + "': its WheelCollider is not running");
         // In the air both slips are passed as 0. The conditions also keep numbers[0] and
         // numbers[1] from being read when the list is empty.
         wheel->placeContact(c.flag, c.flag ? static_cast<float>(c.numbers[0]) : 0.f,
                             c.flag ? static_cast<float>(c.numbers[1]) : 0.f);
       }});
}

}  // namespace boleia
