#pragma once
// Component types that the scene tests load: one with a field of every kind
// the scene format reads, and a target whose operations record their calls.

#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"

namespace boleia::scenetest {

// Every call of an operation: "name(arg)".
class SceneTestTarget : public Component {
 public:
  void ping() { calls.push_back("ping()"); }
  void say(const std::string& s) { calls.push_back("say(" + s + ")"); }
  void count(std::int32_t i) { calls.push_back("count(" + std::to_string(i) + ")"); }
  void level(float f) { calls.push_back("level(" + std::to_string(f) + ")"); }
  void toggle(bool b) { calls.push_back(std::string("toggle(") + (b ? "true" : "false") + ")"); }
  void awake() override { ++awakes; }

  std::vector<std::string> calls;
  int awakes = 0;
};

class SceneTestProbe : public Component {
 public:
  float speed = 0;
  std::int32_t count = 0;
  bool flag = false;
  std::string label;
  ObjectRef<> other;
  Transform* pivot = nullptr;
  ComponentRef<SceneTestTarget> target;
  std::vector<GameObject*> list;
  glm::vec3 offset{0.f};
  Color tint{1, 1, 1, 1};
  Curve curve;
  SceneEvent onClick;
  ValueEvent<float> onValue;
};

// Moves its object to the survivors at creation, as the game data object does.
class SceneTestSurvivor : public Component {
 public:
  void awake() override;
};

// An accented type name, as the game's own types have them.
class AlvoAção : public Component {
 public:
  std::string nome;
};

}  // namespace boleia::scenetest
