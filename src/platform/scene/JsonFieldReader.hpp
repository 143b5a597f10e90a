#pragma once
// A designer field's value in a scene file, as the component types read it.
// References resolve through the document's index to the spawned objects;
// a value of the wrong kind throws SceneValueError with its JSON pointer.
// Dangling references and bad bindings are recorded in the errors (all of
// them, not just the first) and read as null / left out.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Reflection.hpp"
#include "platform/scene/SceneCheck.hpp"
#include "platform/scene/SceneError.hpp"

namespace boleia {

class SceneValueError : public FieldError {
 public:
  SceneValueError(std::string where, const std::string& message)
      : FieldError(message), where_(std::move(where)) {}
  const std::string& where() const { return where_; }

 private:
  std::string where_;
};

class JsonFieldReader final : public FieldReader {
 public:
  struct Context {
    const std::string& file;
    const SceneCheck& index;
    const std::vector<GameObject*>& objects;  // by document index
    SceneErrors& errors;
  };

  JsonFieldReader(const nlohmann::json& value, std::string where, const Context& context)
      : value_(value), where_(std::move(where)), context_(context) {}

  bool isNull() const override { return value_.is_null(); }
  double number() const override;
  std::int64_t integer() const override;
  bool boolean() const override;
  std::string string() const override;
  std::size_t size() const override;
  void forEach(const std::function<void(const FieldReader&)>& fn) const override;
  GameObject* object() const override;
  std::vector<BindingDecl> bindings() const override;
  void forEachMember(const std::function<void(std::string_view, const FieldReader&)>& fn) const override;

  const std::string& where() const { return where_; }

 private:
  [[noreturn]] void wrongKind(const char* expected) const;
  bool readBinding(const nlohmann::json& b, const std::string& at, BindingDecl& spec) const;
  void record(const std::string& at, std::string message) const {
    context_.errors.add(context_.file, at, std::move(message));
  }

  const nlohmann::json& value_;
  std::string where_;
  const Context& context_;
};

}  // namespace boleia
