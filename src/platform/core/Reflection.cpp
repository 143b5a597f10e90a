/*
 * Finds component types, fields and operations by name, moves values between scene data and C++
 * fields, and turns binding declarations into bindings. Types enter the registry first;
 * resolveBinding then looks up the target's component, takes the operation from that component's
 * type and checks the argument kind before an event receives the result. Scene values that don't
 * fit are reported by throwing FieldError.
 */
#include "platform/core/Reflection.hpp"

#include <cmath>
#include <cstdio>

namespace boleia {

const FieldInfo* ComponentType::field(std::string_view n) const {
  for (const auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const StaticFieldInfo* ComponentType::staticField(std::string_view n) const {
  for (const auto& f : staticFields)
    if (f.name == n) return &f;
  return nullptr;
}

const OperationInfo* ComponentType::operation(std::string_view n) const {
  for (const auto& o : operations)
    if (o.name == n) return &o;
  return nullptr;
}

TypeRegistry& TypeRegistry::instance() {
  // Built on the first call, so the static initializers behind BOLEIA_COMPONENT can register types
  // whatever order their .cpp files are initialized in.
  static TypeRegistry registry;
  return registry;
}

const ComponentType* TypeRegistry::find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second.get();
}

ComponentType& TypeRegistry::add(const std::string& name) {
  // A new name gets an empty slot here, so a filled one means a duplicate. The map owns each type
  // through a pointer, which keeps the returned reference valid as more types are added;
  // registerComponent stores that address.
  auto& slot = types_[name];
  if (slot) throw std::logic_error("component type registered twice: " + name);
  slot = std::make_unique<ComponentType>();
  slot->name = name;
  return *slot;
}

std::vector<const ComponentType*> TypeRegistry::all() const {
  std::vector<const ComponentType*> out;
  for (const auto& [name, type] : types_) out.push_back(type.get());
  return out;
}

void ComponentCheck::needEntries(std::string_view field, std::size_t have, std::size_t need,
                                 std::string_view why) {
  if (have >= need) return;
  error(field, "has " + std::to_string(have) + (have == 1 ? " entry" : " entries") + ", needs at least " +
                   std::to_string(need) + " (" + std::string(why) + ")");
}

void integerOutOfRange(std::int64_t value, std::int64_t min, std::uint64_t max) {
  throw FieldError("integer " + std::to_string(value) + " is out of the field's range (" +
                   std::to_string(min) + " to " + std::to_string(max) + ")");
}

float readFloat(const FieldReader& r) {
  const double d = r.number();
  // Written as a negated <= so that NaN, which fails every comparison, is rejected along with
  // infinity and 1e39. The cast below is undefined for finite values out of range.
  if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", d);
    throw FieldError(std::string("number ") + text + " is out of the range of a 32-bit float");
  }
  return static_cast<float>(d);
}

void readFloats(float* out, std::size_t n, const FieldReader& r, const char* what) {
  // The length is checked before anything is written, so `out` needs room for exactly n floats. A
  // bad element still leaves the earlier ones stored: [1, 1e39] sets out[0], then throws.
  if (r.size() != n)
    throw FieldError(std::string("expected ") + what + " as a list of " + std::to_string(n) + " numbers");
  std::size_t i = 0;
  r.forEach([&](const FieldReader& e) { out[i++] = readFloat(e); });
}

void writeFloats(const float* in, std::size_t n, FieldWriter& w) {
  w.beginArray();
  for (std::size_t i = 0; i < n; ++i) w.number(in[i]);
  w.endArray();
}

void FieldCodec<Curve>::read(Curve& v, const FieldReader& r) {
  // Keys are gathered aside, so a malformed key throws while `v` still has its old curve.
  std::vector<CurveKey> keys;
  r.forEach([&](const FieldReader& key) {
    float tv[2];
    readFloats(tv, 2, key, "curve key [time, value]");
    keys.push_back({tv[0], tv[1]});
  });
  v = Curve(std::move(keys));
}

void FieldCodec<Curve>::write(const Curve& v, FieldWriter& w) {
  w.beginArray();
  for (const auto& k : v.keys()) {
    w.beginArray();
    w.number(k.time);
    w.number(k.value);
    w.endArray();
  }
  w.endArray();
}

namespace {
const char* argName(ArgKind k) {
  switch (k) {
    case ArgKind::None:
      return "no argument";
    case ArgKind::String:
      return "a string";
    case ArgKind::Int:
      return "an int";
    case ArgKind::Float:
      return "a float";
    case ArgKind::Bool:
      return "a bool";
  }
  return "?";
}
}  // namespace

Binding resolveBinding(const BindingDecl& spec, ArgKind dynamicKind) {
  if (!spec.target) throw FieldError("binding has no target object");
  Component* target = spec.target->findComponent(spec.component);
  if (!target) {
    // Separates a type name nobody registered from a known type that this object lacks.
    if (!TypeRegistry::instance().find(spec.component))
      throw FieldError("unknown component type '" + spec.component + "' in binding");
    throw FieldError("object '" + spec.target->path() + "' has no " + spec.component);
  }
  const OperationInfo* op = target->type()->operation(spec.operation);
  if (!op) throw FieldError(spec.component + " has no operation '" + spec.operation + "'");
  Binding b;
  b.target = target;
  b.op = op;
  b.dynamic = spec.dynamic;
  if (spec.dynamic) {
    // A dynamic binding gets its value from the event, so the kinds must match exactly: an int
    // event can't drive a float operation, though a fixed int can below. An event that passes
    // nothing accepts no dynamic binding.
    if (dynamicKind == ArgKind::None || op->arg != dynamicKind)
      throw FieldError(spec.component + "." + spec.operation + " takes " + argName(op->arg) +
                       "; this event passes " + argName(dynamicKind));
    return b;
  }
  if (spec.arg.kind != op->arg) {
    // Ints are accepted where floats are expected.
    if (op->arg == ArgKind::Float && spec.arg.kind == ArgKind::Int) {
      // A fixed 3 becomes 3.0f; a float given to an int operation throws instead.
      b.arg = Arg::number(static_cast<float>(spec.arg.i));
      return b;
    }
    throw FieldError(spec.component + "." + spec.operation + " takes " + argName(op->arg) +
                     ", the binding gives " + argName(spec.arg.kind));
  }
  b.arg = spec.arg;
  return b;
}

void FieldCodec<SceneEvent>::read(SceneEvent& v, const FieldReader& r) {
  // Bindings are resolved and added one at a time, so when the third fails the first two have
  // already been added.
  for (const BindingDecl& spec : r.bindings()) v.addBinding(resolveBinding(spec, ArgKind::None));
}

void writeBindings(const std::vector<Binding>& bindings, FieldWriter& w) {
  w.beginArray();
  for (const auto& b : bindings) {
    Component* t = b.target.get();
    // Gives text such as Root/Child:Dinheiro.VIAGEM9800; a target that reads as null has no path
    // or type left to print.
    w.string(t ? t->gameObject().path() + ":" + std::string(t->typeName()) + "." + (b.op ? b.op->name : "?")
               : "(destroyed)");
  }
  w.endArray();
}

void FieldCodec<SceneEvent>::write(const SceneEvent& v, FieldWriter& w) {
  writeBindings(v.bindings(), w);
}

}  // namespace boleia
