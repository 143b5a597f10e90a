#pragma once
// Shared pieces of the widget tests: a component whose operations scenes can
// bind to, and a stand-in for the scene loader writing one field.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"

namespace boleia::uitest {

// Records every call made on it, in order.
struct UiTestReceiver : Component {
  std::vector<std::string>* log = nullptr;
  void note(std::string s) {
    if (log) log->push_back(std::move(s));
  }
  void Ping() { note("Ping"); }
  void SetName(const std::string& s) { note("SetName:" + s); }
  void SetCount(std::int32_t i) { note("SetCount:" + std::to_string(i)); }
  void SetAmount(float f) { note("SetAmount:" + std::to_string(f)); }
  void SetOn(bool b) { note(std::string("SetOn:") + (b ? "true" : "false")); }
};

// One scene value, as the scene loader hands it to a field.
struct SceneValue final : FieldReader {
  double num = 0;
  bool flag = false;
  std::string text;
  std::vector<BindingDecl> entries;

  static SceneValue number(double v) {
    SceneValue s;
    s.num = v;
    return s;
  }
  static SceneValue boolean(bool v) {
    SceneValue s;
    s.flag = v;
    return s;
  }
  static SceneValue string(std::string v) {
    SceneValue s;
    s.text = std::move(v);
    return s;
  }
  static SceneValue bindings(std::vector<BindingDecl> v) {
    SceneValue s;
    s.entries = std::move(v);
    return s;
  }

  bool isNull() const override { return false; }
  double number() const override { return num; }
  std::int64_t integer() const override { return static_cast<std::int64_t>(num); }
  bool boolean() const override { return flag; }
  std::string string() const override { return text; }
  std::size_t size() const override { return 0; }
  void forEach(const std::function<void(const FieldReader&)>&) const override {}
  GameObject* object() const override { return nullptr; }
  std::vector<BindingDecl> bindings() const override { return entries; }
};

// Writes a registered field the way the loader does (directly, no setter).
inline void writeField(Component& c, std::string_view field, const FieldReader& value) {
  const FieldInfo* info = c.type() ? c.type()->field(field) : nullptr;
  if (!info) throw std::logic_error("no field " + std::string(field));
  info->read(c, value);
}

inline BindingDecl sceneBinding(GameObject& target, std::string operation, Arg arg = {},
                                bool dynamic = false) {
  BindingDecl s;
  s.target = &target;
  s.component = "UiTestReceiver";
  s.operation = std::move(operation);
  s.arg = std::move(arg);
  s.dynamic = dynamic;
  return s;
}

}  // namespace boleia::uitest
