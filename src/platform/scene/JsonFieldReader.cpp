/*
 * Reads one JSON value as the C++ kind a component field asks for, working on the tree simdjson
 * has already parsed. Lists and objects hand each child to a callback as a nested reader that
 * points back at its parent, and where() follows those links to build the place for a message. A
 * value of the wrong kind throws and ends the read of that field, while an unresolved reference or
 * a bad binding is recorded and the read goes on. References depend on the context's index and
 * object list following the same order.
 */
#include "platform/scene/JsonFieldReader.hpp"

#include <cmath>
#include <limits>

#include "platform/scene/JsonFile.hpp"

namespace boleia {

using simdjson::dom::element;
using simdjson::dom::element_type;

// Recurses up to the field's own reader, then adds one step per level on the way back: element 2
// of a list gives the list's pointer plus "/2".
std::string JsonFieldReader::where() const {
  if (!parent_) return context_.doc.fieldPointer(component_, field_);
  std::string out = parent_->where();
  // Tests the data pointer and not the length, because "" is a valid JSON key. forEach() passes a
  // default view, whose data is null, to mark a list element.
  if (key_.data()) {
    JsonFile::appendPointer(out, key_);
  } else {
    out += '/';
    out += std::to_string(index_);
  }
  return out;
}

void JsonFieldReader::wrongKind(const char* expected) const {
  throw SceneValueError(where(), std::string("expected ") + expected + ", found " + jsonKindName(value_));
}

double JsonFieldReader::number() const {
  double d = 0;
  // simdjson's get() returns an error code, so a true condition means failure. An integer such as
  // 3 is converted and accepted as a number.
  if (value_.get_double().get(d)) wrongKind("a number");
  return d;
}

std::int64_t JsonFieldReader::integer() const {
  switch (value_.type()) {
    case element_type::INT64:
      return value_.get_int64().value_unsafe();
    case element_type::UINT64: {
      const std::uint64_t u = value_.get_uint64().value_unsafe();
      // simdjson uses UINT64 for values too big for a signed one: 9223372036854775808 gets the
      // range message instead of being called a wrong kind.
      if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        throw SceneValueError(where(), "integer " + std::to_string(u) + " is out of range");
      return static_cast<std::int64_t>(u);
    }
    case element_type::DOUBLE: {
      // 3.0 is as good as 3; 3.5 is not an integer.
      const double d = value_.get_double().value_unsafe();
      // The bound stays under 2^53, up to which a double holds every integer exactly, and it also
      // keeps the cast in range. 1e16 therefore ends in the wrong kind error below.
      if (std::trunc(d) == d && std::abs(d) < 9.0e15) return static_cast<std::int64_t>(d);
      break;
    }
    default:
      break;
  }
  wrongKind("an integer");
}

bool JsonFieldReader::boolean() const {
  bool b = false;
  if (value_.get_bool().get(b)) wrongKind("true or false");
  return b;
}

std::string JsonFieldReader::string() const {
  std::string_view s;
  if (value_.get_string().get(s)) wrongKind("a string");
  return std::string(s);
}

std::size_t JsonFieldReader::size() const {
  simdjson::dom::array a;
  if (value_.get_array().get(a)) wrongKind("a list");
  return a.size();
}

void JsonFieldReader::forEach(const std::function<void(const FieldReader&)>& fn) const {
  // Null reads as an empty list here, although size() throws on it.
  if (value_.is_null()) return;
  simdjson::dom::array a;
  if (value_.get_array().get(a)) wrongKind("a list");
  std::size_t i = 0;
  for (element e : a) {
    // The reader lives for this one call and refers to its parent, so the callback must not keep a
    // reference to it.
    const JsonFieldReader item(e, *this, i++, {});
    // A codec's own error about an element is placed at that element.
    try {
      // SceneValueError derives from FieldError and has to be caught first: it already holds the
      // deeper place, which the second handler would replace with this element's.
      fn(item);
    } catch (const SceneValueError&) {
      throw;
    } catch (const FieldError& error) {
      throw SceneValueError(item.where(), error.what());
    }
  }
}

void JsonFieldReader::forEachMember(
    const std::function<void(std::string_view, const FieldReader&)>& fn) const {
  simdjson::dom::object o;
  // Unlike forEach(), null is refused here.
  if (value_.get_object().get(o)) wrongKind("a record (an object of field names and values)");
  for (auto [key, value] : o) {
    if (key.rfind("//", 0) == 0) continue;
    // A non-null key makes where() name the member, so the index 0 is not used.
    const JsonFieldReader member(value, *this, 0, key);
    try {
      fn(key, member);
    } catch (const SceneValueError&) {
      throw;
    } catch (const FieldError& error) {
      throw SceneValueError(member.where(), error.what());
    }
  }
}

GameObject* JsonFieldReader::object() const {
  if (value_.is_null()) return nullptr;
  std::string_view ref;
  if (value_.get_string().get(ref)) wrongKind("a reference (\"#id\" or \"Root/Child\") or null");
  std::string why;
  const int index = context_.index.resolve(ref, why);
  // One test covers both a missing and an ambiguous target, as both codes are negative and
  // resolve() has set the reason.
  if (index < 0) {
    record(where(), std::move(why));
    return nullptr;
  }
  return context_.objects[static_cast<std::size_t>(index)];
}

namespace {

// Converts a JSON scalar to a binding argument, or returns false when the kind or the range does
// not fit; null, lists and objects are refused.
bool toArg(element v, Arg& out) {
  switch (v.type()) {
    case element_type::STRING:
      out = Arg::string(std::string(v.get_string().value_unsafe()));
      return true;
    case element_type::BOOL:
      out = Arg::boolean(v.get_bool().value_unsafe());
      return true;
    case element_type::INT64: {
      const std::int64_t i = v.get_int64().value_unsafe();
      // Checked before narrowing: 2147483648 is refused instead of wrapping to a negative number.
      if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
        return false;
      out = Arg::integer(static_cast<std::int32_t>(i));
      return true;
    }
    case element_type::DOUBLE: {
      const double d = v.get_double().value_unsafe();
      // A double such as 1e39 is beyond float's range, where the cast would be undefined. Lost
      // precision within the range is accepted.
      if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) return false;
      out = Arg::number(static_cast<float>(d));
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

// Records each fault and goes on to the next key, so one binding can report several. When it
// returns false, spec may be partly filled and the caller drops it.
bool JsonFieldReader::readBinding(element b, std::size_t i, BindingDecl& spec) const {
  const auto at = [&] { return where() + "/" + std::to_string(i); };
  const auto keyAt = [&](std::string_view key) {
    std::string s = at();
    JsonFile::appendPointer(s, key);
    return s;
  };
  simdjson::dom::object o;
  if (b.get_object().get(o)) {
    record(at(), std::string("expected a binding object, found ") + jsonKindName(b));
    return false;
  }
  bool ok = true;
  bool hasTarget = false;
  bool hasComponent = false;
  bool hasOp = false;
  bool hasArg = false;
  for (auto [key, v] : o) {
    if (key == "target") {
      // Set before the value is checked, so a target of the wrong kind is not also reported as
      // missing. The other flags work the same way.
      hasTarget = true;
      std::string_view ref;
      if (v.get_string().get(ref)) {
        record(keyAt(key),
               std::string("expected a reference (\"#id\" or \"Root/Child\"), found ") + jsonKindName(v));
        ok = false;
        continue;
      }
      std::string why;
      const int index = context_.index.resolve(ref, why);
      if (index < 0) {
        record(keyAt(key), std::move(why));
        ok = false;
      } else {
        spec.target = context_.objects[static_cast<std::size_t>(index)];
      }
    } else if (key == "component" || key == "op") {
      (key == "op" ? hasOp : hasComponent) = true;
      std::string_view s;
      if (v.get_string().get(s)) {
        record(keyAt(key), std::string("expected a string, found ") + jsonKindName(v));
        ok = false;
      } else {
        (key == "op" ? spec.operation : spec.component) = std::string(s);
      }
    } else if (key == "arg") {
      hasArg = true;
      if (!toArg(v, spec.arg)) {
        record(keyAt(key),
               std::string("an argument is a string, a 32-bit integer, a number or a bool; found ") +
                   jsonKindName(v));
        ok = false;
      }
    } else if (key == "dynamic") {
      if (v.get_bool().get(spec.dynamic)) {
        record(keyAt(key), std::string("expected true or false, found ") + jsonKindName(v));
        ok = false;
      }
    } else if (key.rfind("//", 0) != 0) {
      record(keyAt(key),
             "unknown key '" + std::string(key) + "' (a binding has target, component, op, arg, dynamic)");
      ok = false;
    }
  }
  const auto require = [&](bool condition, const char* message) {
    if (condition) return;
    record(at(), message);
    ok = false;
  };
  require(hasTarget, "the binding has no target");
  require(hasComponent, "the binding has no component");
  require(hasOp, "the binding has no op");
  // Runs after the loop because the two keys can come in either order. An arg beside "dynamic":
  // false is accepted.
  require(!(hasArg && spec.dynamic), "a dynamic binding passes the event's value and takes no arg");
  return ok;
}

std::vector<BindingDecl> JsonFieldReader::bindings() const {
  std::vector<BindingDecl> out;
  if (value_.is_null()) return out;
  simdjson::dom::array list;
  if (value_.get_array().get(list)) wrongKind("a list of bindings");
  out.reserve(list.size());
  std::size_t i = 0;
  for (element b : list) {
    // Counted before any entry is skipped, so messages use the position in the JSON: if entry 0 is
    // bad, entry 1 is still reported as "/1" although it becomes the first result.
    const std::size_t at = i++;
    BindingDecl spec;
    if (!readBinding(b, at, spec)) continue;
    // Resolve it here once so that each bad binding is named at its own
    // place; the field's type resolves it again with the event's value kind.
    try {
      // Stays None for a binding that is not dynamic, and also when the component or the operation
      // is not found; a FieldError raised by resolveBinding() is then recorded below.
      ArgKind dynamicKind = ArgKind::None;
      if (spec.dynamic)
        if (const Component* c = spec.target->findComponent(spec.component))
          if (const OperationInfo* op = c->type()->operation(spec.operation)) dynamicKind = op->arg;
      resolveBinding(spec, dynamicKind);
    } catch (const FieldError& e) {
      record(where() + "/" + std::to_string(at), e.what());
      continue;
    }
    out.push_back(std::move(spec));
  }
  return out;
}

}  // namespace boleia
