#pragma once
// A designer field's value in a scene file, as the component types read it.
// References resolve through the document's index to the spawned objects;
// a value of the wrong kind throws SceneValueError with its JSON pointer.
// Dangling references and bad bindings are recorded in the errors (all of
// them, not just the first) and read as null / left out. The pointer of a
// value is built only when an error is reported.

#include <string>
#include <vector>

#include <simdjson.h>

#include "platform/core/Reflection.hpp"
#include "platform/scene/SceneCheck.hpp"
#include "platform/scene/SceneDocument.hpp"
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
    const SceneDocument& doc;
    const SceneCheck& index;
    const std::vector<GameObject*>& objects;  // by document index
    SceneErrors& errors;
  };

  // The value of `field` of `component`.
  JsonFieldReader(const ComponentDoc& component, const FieldDoc& field, const Context& context)
      : value_(field.value), component_(component), field_(field), context_(context) {}

  bool isNull() const override { return value_.is_null(); }
  double number() const override;
  std::int64_t integer() const override;
  bool boolean() const override;
  std::string string() const override;
  std::size_t size() const override;
  void forEach(const std::function<void(const FieldReader&)>& fn) const override;
  void forEachMember(const std::function<void(std::string_view, const FieldReader&)>& fn) const override;
  GameObject* object() const override;
  std::vector<BindingDecl> bindings() const override;

  // The JSON pointer of this value and its file.
  std::string where() const;
  const std::string& file() const { return context_.doc.fileOf(component_, field_); }

 private:
  // An element of a list (or a member of an object) read by `parent`.
  JsonFieldReader(simdjson::dom::element value, const JsonFieldReader& parent, std::size_t index,
                  std::string_view key)
      : value_(value),
        component_(parent.component_),
        field_(parent.field_),
        context_(parent.context_),
        parent_(&parent),
        index_(index),
        key_(key) {}

  [[noreturn]] void wrongKind(const char* expected) const;
  bool readBinding(simdjson::dom::element b, std::size_t i, BindingDecl& spec) const;
  void record(std::string at, std::string message) const {
    context_.errors.add(file(), std::move(at), std::move(message));
  }

  simdjson::dom::element value_;
  const ComponentDoc& component_;
  const FieldDoc& field_;
  const Context& context_;
  const JsonFieldReader* parent_ = nullptr;
  std::size_t index_ = 0;
  std::string_view key_;  // set for an object member
};

}  // namespace boleia
