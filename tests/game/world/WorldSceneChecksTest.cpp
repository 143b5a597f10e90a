// Scene checks of the zone and prop components: a zone without a trigger
// collider and a sign without a rigid body are told before the scene runs.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.hpp"
#include "platform/scene/SceneLoader.hpp"

namespace boleia {
namespace {

// Validates a scene made of the given objects without running it. Errors are returned as text, one
// to a line; warnings are appended to the caller's string, which is not cleared first.
std::string check(const std::string& objects, std::string& warnings) {
  Engine engine;
  engine.log().setConsoleLevel(LogLevel::Error);
  SceneErrors errors;
  SceneLoader::validateText(R"({"objects": [)" + objects + "]}", "Cena.json", engine, errors);
  std::string out;
  for (const auto& e : errors.all()) out += e.text() + "\n";
  for (const auto& w : errors.warnings()) warnings += w.text() + "\n";
  return out;
}

// The two rules differ in weight: a zone without a trigger collider gives only a warning and no
// error, while a sign without a rigid body is an error.
TEST(WorldSceneChecksTest, ZonesNeedATriggerColliderAndSignsARigidBody) {
  for (const char* type :
       {"Entregas", "Point", "AtivarObjetosTrigger", "AtivarCanvas", "OffCanvas", "LAMATESTE"}) {
    std::string warnings;
    const std::string zone = std::string(R"({"name": "Z", "components": [{"type": ")") + type + R"("}]})";
    EXPECT_EQ(check(zone, warnings), "") << type;
    EXPECT_NE(warnings.find(std::string(type) + ": its object has no trigger collider"), std::string::npos)
        << warnings;
    // Needed because check appends: the warning from the first scene would otherwise still be
    // there for the comparison with an empty string.
    warnings.clear();
    // The same zone with a box collider marked as trigger must give neither errors nor warnings.
    const std::string withTrigger =
        std::string(R"({"name": "Z", "components": [{"type": "BoxCollider", "fields": )") +
        R"({"isTrigger": true}}, {"type": ")" + type + R"("}]})";
    EXPECT_EQ(check(withTrigger, warnings), "") << type;
    EXPECT_EQ(warnings, "") << type;
  }
  // The sign cases judge the returned errors alone; this string only takes the warnings that check
  // hands back.
  std::string warnings;
  EXPECT_NE(check(R"({"name": "Placa", "components": [{"type": "BoxCollider"}, {"type": "PlacaColisao"}]})",
                  warnings)
                .find("PlacaColisao: its object needs a RigidBody"),
            std::string::npos);
  EXPECT_EQ(check(R"({"name": "Placa", "components": [{"type": "BoxCollider"}, {"type": "RigidBody"},
                                                      {"type": "PlacaColisao"}]})",
                  warnings),
            "");
}

}  // namespace
}  // namespace boleia
