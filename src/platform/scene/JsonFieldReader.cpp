#include "platform/scene/JsonFieldReader.hpp"

#include <cmath>
#include <limits>

#include "platform/scene/JsonFile.hpp"

namespace boleia {

void JsonFieldReader::wrongKind(const char* expected) const {
  throw SceneValueError(where_,
                        std::string("expected ") + expected + ", found " + JsonFile::kindName(value_));
}

double JsonFieldReader::number() const {
  if (!value_.is_number()) wrongKind("a number");
  return value_.get<double>();
}

std::int64_t JsonFieldReader::integer() const {
  if (value_.is_number_unsigned()) {
    if (value_.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      wrongKind("an integer in range");
    return static_cast<std::int64_t>(value_.get<std::uint64_t>());
  }
  if (value_.is_number_integer()) return value_.get<std::int64_t>();
  if (value_.is_number_float()) {
    // 3.0 is as good as 3; 3.5 is not an integer.
    const double d = value_.get<double>();
    if (std::trunc(d) == d && std::abs(d) < 9.0e15) return static_cast<std::int64_t>(d);
  }
  wrongKind("an integer");
}

bool JsonFieldReader::boolean() const {
  if (!value_.is_boolean()) wrongKind("true or false");
  return value_.get<bool>();
}

std::string JsonFieldReader::string() const {
  if (!value_.is_string()) wrongKind("a string");
  return value_.get<std::string>();
}

std::size_t JsonFieldReader::size() const {
  if (!value_.is_array()) wrongKind("a list");
  return value_.size();
}

void JsonFieldReader::forEach(const std::function<void(const FieldReader&)>& fn) const {
  if (value_.is_null()) return;
  if (!value_.is_array()) wrongKind("a list");
  for (std::size_t i = 0; i < value_.size(); ++i) {
    JsonFieldReader element(value_[i], JsonFile::pointer(where_, i), context_);
    fn(element);
  }
}

void JsonFieldReader::forEachMember(
    const std::function<void(std::string_view, const FieldReader&)>& fn) const {
  if (!value_.is_object()) wrongKind("a record (an object of field names and values)");
  for (auto it = value_.begin(); it != value_.end(); ++it) {
    JsonFieldReader member(*it, JsonFile::pointer(where_, it.key()), context_);
    fn(it.key(), member);
  }
}

GameObject* JsonFieldReader::object() const {
  if (value_.is_null()) return nullptr;
  if (!value_.is_string()) wrongKind("a reference (\"#id\" or \"Root/Child\") or null");
  const auto& ref = value_.get_ref<const std::string&>();
  std::string why;
  const int index = context_.index.resolve(ref, why);
  if (index < 0) {
    record(where_, std::move(why));
    return nullptr;
  }
  return context_.objects[static_cast<std::size_t>(index)];
}

namespace {

bool toArg(const nlohmann::json& v, Arg& out) {
  if (v.is_string()) {
    out = Arg::string(v.get<std::string>());
  } else if (v.is_boolean()) {
    out = Arg::boolean(v.get<bool>());
  } else if (v.is_number_integer()) {
    const auto i = v.get<std::int64_t>();
    if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
      return false;
    out = Arg::integer(static_cast<std::int32_t>(i));
  } else if (v.is_number_float()) {
    out = Arg::number(v.get<float>());
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool JsonFieldReader::readBinding(const nlohmann::json& b, const std::string& at, BindingDecl& spec) const {
  if (!b.is_object()) {
    record(at, std::string("expected a binding object, found ") + JsonFile::kindName(b));
    return false;
  }
  bool ok = true;
  bool hasTarget = false;
  bool hasArg = false;
  for (auto it = b.begin(); it != b.end(); ++it) {
    const std::string& key = it.key();
    const std::string keyAt = JsonFile::pointer(at, key);
    const auto& v = *it;
    if (key == "target") {
      hasTarget = true;
      if (!v.is_string()) {
        record(keyAt, std::string("expected a reference (\"#id\" or \"Root/Child\"), found ") +
                          JsonFile::kindName(v));
        ok = false;
        continue;
      }
      std::string why;
      const int index = context_.index.resolve(v.get_ref<const std::string&>(), why);
      if (index < 0) {
        record(keyAt, std::move(why));
        ok = false;
      } else {
        spec.target = context_.objects[static_cast<std::size_t>(index)];
      }
    } else if (key == "component" || key == "op") {
      if (!v.is_string()) {
        record(keyAt, std::string("expected a string, found ") + JsonFile::kindName(v));
        ok = false;
      } else {
        (key == "op" ? spec.operation : spec.component) = v.get<std::string>();
      }
    } else if (key == "arg") {
      hasArg = true;
      if (!toArg(v, spec.arg)) {
        record(keyAt, std::string("an argument is a string, a 32-bit integer, a number or a bool; found ") +
                          JsonFile::kindName(v));
        ok = false;
      }
    } else if (key == "dynamic") {
      if (!v.is_boolean()) {
        record(keyAt, std::string("expected true or false, found ") + JsonFile::kindName(v));
        ok = false;
      } else {
        spec.dynamic = v.get<bool>();
      }
    } else if (key.rfind("//", 0) != 0) {
      record(keyAt, "unknown key '" + key + "' (a binding has target, component, op, arg, dynamic)");
      ok = false;
    }
  }
  const auto require = [&](bool condition, const char* message) {
    if (condition) return;
    record(at, message);
    ok = false;
  };
  require(hasTarget, "the binding has no target");
  require(b.contains("component"), "the binding has no component");
  require(b.contains("op"), "the binding has no op");
  require(!(hasArg && spec.dynamic), "a dynamic binding passes the event's value and takes no arg");
  return ok;
}

std::vector<BindingDecl> JsonFieldReader::bindings() const {
  std::vector<BindingDecl> out;
  if (value_.is_null()) return out;
  if (!value_.is_array()) wrongKind("a list of bindings");
  out.reserve(value_.size());
  for (std::size_t i = 0; i < value_.size(); ++i) {
    BindingDecl spec;
    spec.where = JsonFile::pointer(where_, i);
    if (!readBinding(value_[i], spec.where, spec)) continue;
    // Resolve it here once so that each bad binding is named at its own
    // place; the field's type resolves it again with the event's value kind.
    try {
      ArgKind dynamicKind = ArgKind::None;
      if (spec.dynamic)
        if (const Component* c = spec.target->findComponent(spec.component))
          if (const OperationInfo* op = c->type()->operation(spec.operation)) dynamicKind = op->arg;
      resolveBinding(spec, dynamicKind);
    } catch (const FieldError& e) {
      record(spec.where, e.what());
      continue;
    }
    out.push_back(std::move(spec));
  }
  return out;
}

}  // namespace boleia
