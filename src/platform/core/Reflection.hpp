#pragma once
// Reflection: every component type registers, once and in its own file, its
// exact name (accents included), its designer fields and its public
// operations. Scenes create components and bind events by these names; a
// binding becomes a typed call when the scene is spawned.
//
//   BOLEIA_COMPONENT(Dinheiro) {
//     t.field("MoneyUI", &Dinheiro::MoneyUI);
//     t.op("VIAGEM9800", &Dinheiro::VIAGEM9800);
//   }

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Color.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/ComponentTraits.hpp"
#include "platform/core/Curve.hpp"
#include "platform/core/Event.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class Engine;

class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct BindingDecl {
  GameObject* target = nullptr;
  std::string component;
  std::string operation;
  Arg arg;
  bool dynamic = false;
  std::string where;  // position in the scene file, for errors
};
// The old name, kept while other branches move over.
using BindingSpec = BindingDecl;

// One value of a scene file being read into a field. The scene loader
// implements it; reading the wrong kind throws FieldError.
class FieldReader {
 public:
  virtual ~FieldReader() = default;
  virtual bool isNull() const = 0;
  virtual double number() const = 0;
  virtual std::int64_t integer() const = 0;
  virtual bool boolean() const = 0;
  virtual std::string string() const = 0;
  virtual std::size_t size() const = 0;
  virtual void forEach(const std::function<void(const FieldReader&)>& fn) const = 0;
  // The members of an object value ("//" comments left out), in file order:
  // a record (a plain struct nested in a component) is read this way.
  virtual void forEachMember(const std::function<void(std::string_view, const FieldReader&)>&) const {
    throw FieldError("expected an object");
  }
  // A reference to a scene object ("#id" or "Root/Child"); null for null.
  virtual GameObject* object() const = 0;
  virtual std::vector<BindingDecl> bindings() const = 0;
};

// Writes a field's value for the runner's dump.
class FieldWriter {
 public:
  virtual ~FieldWriter() = default;
  virtual void null() = 0;
  virtual void number(double v) = 0;
  virtual void integer(std::int64_t v) = 0;
  virtual void boolean(bool v) = 0;
  virtual void string(std::string_view v) = 0;
  virtual void object(const GameObject* o) = 0;
  virtual void beginArray() = 0;
  virtual void endArray() = 0;
  // A record: key(name) before each value. Writers without records write it
  // as a flat list of names and values.
  virtual void beginRecord() { beginArray(); }
  virtual void key(std::string_view name) { string(name); }
  virtual void endRecord() { endArray(); }
};

// The scene checks of one spawned component: what its behaviour needs of
// the scene (list lengths it indexes, required tags and children, resource
// names, lists it must not find empty). The loader and the validator run
// them after every field is read; an error stops the scene from loading,
// a warning is reported and the scene loads.
class ComponentCheck {
 public:
  virtual ~ComponentCheck() = default;
  // `field` names the field at fault ("" for the component as a whole).
  virtual void error(std::string_view field, std::string message) = 0;
  virtual void warning(std::string_view field, std::string message) = 0;
  // Whether the scene file gives the field a value (else it has its default).
  virtual bool isSet(std::string_view field) const = 0;
  virtual Engine& engine() const = 0;

  // An error unless the list `field` has at least `need` entries.
  void needEntries(std::string_view field, std::size_t have, std::size_t need, std::string_view why);
};

struct OperationInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const Arg&)> call;
};

struct FieldInfo {
  std::string name;
  std::string typeName;
  std::function<void(Component&, const FieldReader&)> read;
  std::function<void(const Component&, FieldWriter&)> write;
};

// A field of the type's shared state (a static member), readable and
// settable like a component's own fields.
struct StaticFieldInfo {
  std::string name;
  std::string typeName;
  std::function<void(const FieldReader&)> read;
  std::function<void(FieldWriter&)> write;
};

class ComponentType {
 public:
  std::string name;
  std::uint32_t hooks = 0;
  std::unique_ptr<Component> (*create)() = nullptr;
  std::vector<FieldInfo> fields;
  std::vector<StaticFieldInfo> staticFields;
  std::vector<OperationInfo> operations;
  // Fields whose default comes from the build settings: {field, setting}.
  std::vector<std::pair<std::string, std::string>> settingDefaults;
  // Scene checks (TypeBuilder::check), in registration order.
  std::vector<std::function<void(const Component&, ComponentCheck&)>> checks;

  const FieldInfo* field(std::string_view n) const;
  const StaticFieldInfo* staticField(std::string_view n) const;
  const OperationInfo* operation(std::string_view n) const;
};

class TypeRegistry {
 public:
  static TypeRegistry& instance();
  const ComponentType* find(std::string_view name) const;
  ComponentType& add(const std::string& name);
  std::vector<const ComponentType*> all() const;

 private:
  std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> types_;
};

// Resolves a binding spec against the spawned scene; throws FieldError.
Binding resolveBinding(const BindingDecl& spec, ArgKind dynamicKind);

// ---- field codecs -------------------------------------------------------

template <class F, class Enable = void>
struct FieldCodec;

// A number that a 32-bit float cannot hold (1e39) is an error.
float readFloat(const FieldReader& r);

template <>
struct FieldCodec<float> {
  static constexpr const char* name = "float";
  static void read(float& v, const FieldReader& r) { v = readFloat(r); }
  static void write(const float& v, FieldWriter& w) { w.number(v); }
};
template <>
struct FieldCodec<double> {
  static constexpr const char* name = "float";
  static void read(double& v, const FieldReader& r) { v = r.number(); }
  static void write(const double& v, FieldWriter& w) { w.number(v); }
};
// An integer of the scene that does not fit the field's type is an error,
// never a silently narrowed value.
[[noreturn]] void integerOutOfRange(std::int64_t value, std::int64_t min, std::uint64_t max);
template <class I>
I readIntegerIn(const FieldReader& r) {
  const std::int64_t v = r.integer();
  using Limits = std::numeric_limits<I>;
  const bool fits =
      std::is_signed_v<I>
          ? v >= static_cast<std::int64_t>(Limits::min()) &&
                (sizeof(I) >= sizeof(std::int64_t) || v <= static_cast<std::int64_t>(Limits::max()))
          : v >= 0 && static_cast<std::uint64_t>(v) <= static_cast<std::uint64_t>(Limits::max());
  if (!fits)
    integerOutOfRange(v, static_cast<std::int64_t>(Limits::min()), static_cast<std::uint64_t>(Limits::max()));
  return static_cast<I>(v);
}
template <class I>
struct FieldCodec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
  static constexpr const char* name = "int";
  static void read(I& v, const FieldReader& r) { v = readIntegerIn<I>(r); }
  static void write(const I& v, FieldWriter& w) { w.integer(static_cast<std::int64_t>(v)); }
};
template <>
struct FieldCodec<bool> {
  static constexpr const char* name = "bool";
  static void read(bool& v, const FieldReader& r) { v = r.boolean(); }
  static void write(const bool& v, FieldWriter& w) { w.boolean(v); }
};
template <>
struct FieldCodec<std::string> {
  static constexpr const char* name = "string";
  static void read(std::string& v, const FieldReader& r) { v = r.string(); }
  static void write(const std::string& v, FieldWriter& w) { w.string(v); }
};
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr const char* name = "int";
  static void read(E& v, const FieldReader& r) {
    v = static_cast<E>(readIntegerIn<std::underlying_type_t<E>>(r));
  }
  static void write(const E& v, FieldWriter& w) { w.integer(static_cast<std::int64_t>(v)); }
};

void readFloats(float* out, std::size_t n, const FieldReader& r, const char* what);
void writeFloats(const float* in, std::size_t n, FieldWriter& w);

template <>
struct FieldCodec<glm::vec2> {
  static constexpr const char* name = "vec2";
  static void read(glm::vec2& v, const FieldReader& r) { readFloats(&v.x, 2, r, name); }
  static void write(const glm::vec2& v, FieldWriter& w) { writeFloats(&v.x, 2, w); }
};
template <>
struct FieldCodec<glm::vec3> {
  static constexpr const char* name = "vec3";
  static void read(glm::vec3& v, const FieldReader& r) { readFloats(&v.x, 3, r, name); }
  static void write(const glm::vec3& v, FieldWriter& w) { writeFloats(&v.x, 3, w); }
};
template <>
struct FieldCodec<Color> {
  static constexpr const char* name = "color";
  static void read(Color& v, const FieldReader& r) { readFloats(&v.r, 4, r, name); }
  static void write(const Color& v, FieldWriter& w) { writeFloats(&v.r, 4, w); }
};
template <>
struct FieldCodec<Curve> {
  static constexpr const char* name = "curve";
  static void read(Curve& v, const FieldReader& r);
  static void write(const Curve& v, FieldWriter& w);
};
template <>
struct FieldCodec<GameObject*> {
  static constexpr const char* name = "object";
  static void read(GameObject*& v, const FieldReader& r) { v = r.object(); }
  static void write(GameObject* const& v, FieldWriter& w) { w.object(v); }
};
template <>
struct FieldCodec<Transform*> {
  static constexpr const char* name = "transform";
  static void read(Transform*& v, const FieldReader& r) {
    GameObject* o = r.object();
    v = o ? &o->transform() : nullptr;
  }
  static void write(Transform* const& v, FieldWriter& w) { w.object(v ? &v->gameObject() : nullptr); }
};
// A reference to a component (widgets included) of the named object.
template <class C>
struct FieldCodec<C*, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static constexpr const char* name = "component";
  static void read(C*& v, const FieldReader& r) {
    GameObject* o = r.object();
    v = nullptr;
    if (!o) return;
    v = o->template getComponent<C>();
    if (!v) throw FieldError("object '" + o->path() + "' has no component of the field's type");
  }
  static void write(C* const& v, FieldWriter& w) { w.object(v ? &v->gameObject() : nullptr); }
};
// Weak designer references: read as null once the target is destroyed (a
// survivor pointing into an unloaded scene never touches freed memory).
template <>
struct FieldCodec<ObjectRef<>> {
  static constexpr const char* name = "object";
  static void read(ObjectRef<>& v, const FieldReader& r) { v = r.object(); }
  static void write(const ObjectRef<>& v, FieldWriter& w) { w.object(v.get()); }
};
template <class C>
struct FieldCodec<ComponentRef<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static constexpr const char* name = "component";
  static void read(ComponentRef<C>& v, const FieldReader& r) {
    C* raw = nullptr;
    FieldCodec<C*>::read(raw, r);
    v = raw;
  }
  static void write(const ComponentRef<C>& v, FieldWriter& w) {
    C* raw = v.get();
    w.object(raw ? &raw->gameObject() : nullptr);
  }
};
template <class F>
struct FieldCodec<std::vector<F>> {
  static constexpr const char* name = "list";
  static void read(std::vector<F>& v, const FieldReader& r) {
    v.clear();
    r.forEach([&](const FieldReader& e) {
      F item{};
      FieldCodec<F>::read(item, e);
      v.push_back(std::move(item));
    });
  }
  static void write(const std::vector<F>& v, FieldWriter& w) {
    w.beginArray();
    for (const auto& e : v) FieldCodec<F>::write(e, w);
    w.endArray();
  }
};
template <>
struct FieldCodec<SceneEvent> {
  static constexpr const char* name = "event";
  static void read(SceneEvent& v, const FieldReader& r);
  static void write(const SceneEvent& v, FieldWriter& w);
};
template <class T>
struct ValueArgKind;
template <>
struct ValueArgKind<float> {
  static constexpr ArgKind kind = ArgKind::Float;
};
template <>
struct ValueArgKind<std::int32_t> {
  static constexpr ArgKind kind = ArgKind::Int;
};
template <>
struct ValueArgKind<bool> {
  static constexpr ArgKind kind = ArgKind::Bool;
};
template <>
struct ValueArgKind<std::string> {
  static constexpr ArgKind kind = ArgKind::String;
};
void writeBindings(const std::vector<Binding>& bindings, FieldWriter& w);
template <class T>
struct FieldCodec<ValueEvent<T>> {
  static constexpr const char* name = "event";
  static void read(ValueEvent<T>& v, const FieldReader& r) {
    for (const BindingDecl& spec : r.bindings()) v.addBinding(resolveBinding(spec, ValueArgKind<T>::kind));
  }
  static void write(const ValueEvent<T>& v, FieldWriter& w) { writeBindings(v.bindings(), w); }
};

// ---- records ---------------------------------------------------------------
//
// A plain struct nested in a component (one entry of a designer list) lists
// its fields once, in declared order, and gets a codec from that:
//
//   struct Entry {
//     std::string name;
//     ObjectRef<> target;
//     static void describe(RecordBuilder<Entry>& r) {
//       r.field("name", &Entry::name).field("target", &Entry::target);
//     }
//   };
//
// In a scene file a record is a JSON object of field name -> value; fields
// left out keep the struct's defaults, an unknown name is an error.

template <class R>
class RecordBuilder {
 public:
  struct Field {
    std::string name;
    std::string typeName;
    std::function<void(R&, const FieldReader&)> read;
    std::function<void(const R&, FieldWriter&)> write;
  };

  template <class F>
  RecordBuilder& field(std::string name, F R::*member) {
    Field f;
    f.name = std::move(name);
    f.typeName = FieldCodec<F>::name;
    f.read = [member](R& rec, const FieldReader& r) { FieldCodec<F>::read(rec.*member, r); };
    f.write = [member](const R& rec, FieldWriter& w) { FieldCodec<F>::write(rec.*member, w); };
    fields_.push_back(std::move(f));
    return *this;
  }

  const std::vector<Field>& fields() const { return fields_; }

  // The fields of R, listed once by R::describe.
  static const RecordBuilder& of() {
    static const RecordBuilder built = [] {
      RecordBuilder b;
      R::describe(b);
      return b;
    }();
    return built;
  }

 private:
  std::vector<Field> fields_;
};

template <class R>
concept DescribedRecord = requires(RecordBuilder<R>& b) {
  R::describe(b);
};

template <DescribedRecord R>
struct FieldCodec<R> {
  static constexpr const char* name = "record";
  static void read(R& v, const FieldReader& r) {
    const auto& fields = RecordBuilder<R>::of().fields();
    r.forEachMember([&](std::string_view key, const FieldReader& value) {
      if (key.starts_with("//")) return;
      for (const auto& f : fields)
        if (f.name == key) {
          f.read(v, value);
          return;
        }
      throw FieldError("unknown record field '" + std::string(key) + "'");
    });
  }
  static void write(const R& v, FieldWriter& w) {
    w.beginRecord();
    for (const auto& f : RecordBuilder<R>::of().fields()) {
      w.key(f.name);
      f.write(v, w);
    }
    w.endRecord();
  }
};

// ---- type builder --------------------------------------------------------

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(ComponentType& type) : type_(type) {}

  template <class F, class Owner>
  TypeBuilder& field(std::string name, F Owner::*member) {
    static_assert(std::is_base_of_v<Owner, T>);
    FieldInfo info;
    info.name = std::move(name);
    info.typeName = FieldCodec<F>::name;
    info.read = [member](Component& c, const FieldReader& r) {
      FieldCodec<F>::read(static_cast<T&>(c).*member, r);
    };
    info.write = [member](const Component& c, FieldWriter& w) {
      FieldCodec<F>::write(static_cast<const T&>(c).*member, w);
    };
    type_.fields.push_back(std::move(info));
    return *this;
  }

  // A field reached through `access`, a callable taking the component (const
  // or not) and returning a reference to the value: for values that are not
  // a member of their own, such as one element of a fixed set of lists.
  template <class F, class Access>
  TypeBuilder& fieldAt(std::string name, Access access) {
    FieldInfo info;
    info.name = std::move(name);
    info.typeName = FieldCodec<F>::name;
    info.read = [access](Component& c, const FieldReader& r) {
      FieldCodec<F>::read(access(static_cast<T&>(c)), r);
    };
    info.write = [access](const Component& c, FieldWriter& w) {
      FieldCodec<F>::write(access(static_cast<const T&>(c)), w);
    };
    type_.fields.push_back(std::move(info));
    return *this;
  }

  // A static member of the type: the game's shared state.
  template <class F>
  TypeBuilder& staticField(std::string name, F* variable) {
    StaticFieldInfo info;
    info.name = std::move(name);
    info.typeName = FieldCodec<F>::name;
    info.read = [variable](const FieldReader& r) { FieldCodec<F>::read(*variable, r); };
    info.write = [variable](FieldWriter& w) { FieldCodec<F>::write(*variable, w); };
    type_.staticFields.push_back(std::move(info));
    return *this;
  }

  // The field's default is the build setting `setting` (when present).
  TypeBuilder& settingDefault(std::string fieldName, std::string setting) {
    type_.settingDefaults.emplace_back(std::move(fieldName), std::move(setting));
    return *this;
  }

  // A scene check of the spawned component: fn(const T&, ComponentCheck&).
  template <class Fn>
  TypeBuilder& check(Fn fn) {
    type_.checks.push_back([fn](const Component& c, ComponentCheck& k) { fn(static_cast<const T&>(c), k); });
    return *this;
  }

  template <class Owner>
  TypeBuilder& op(std::string name, void (Owner::*fn)()) {
    return addOp(std::move(name), ArgKind::None,
                 [fn](Component& c, const Arg&) { (static_cast<T&>(c).*fn)(); });
  }
  template <class Owner>
  TypeBuilder& op(std::string name, void (Owner::*fn)(const std::string&)) {
    return addOp(std::move(name), ArgKind::String,
                 [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(a.s); });
  }
  template <class Owner>
  TypeBuilder& op(std::string name, void (Owner::*fn)(std::string)) {
    return addOp(std::move(name), ArgKind::String,
                 [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(a.s); });
  }
  template <class Owner>
  TypeBuilder& op(std::string name, void (Owner::*fn)(std::int32_t)) {
    return addOp(std::move(name), ArgKind::Int,
                 [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(a.i); });
  }
  template <class Owner>
  TypeBuilder& op(std::string name, void (Owner::*fn)(float)) {
    return addOp(std::move(name), ArgKind::Float,
                 [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(a.f); });
  }
  template <class Owner>
  TypeBuilder& op(std::string name, void (Owner::*fn)(bool)) {
    return addOp(std::move(name), ArgKind::Bool,
                 [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(a.b); });
  }

 private:
  TypeBuilder& addOp(std::string name, ArgKind kind, std::function<void(Component&, const Arg&)> call) {
    type_.operations.push_back({std::move(name), kind, std::move(call)});
    return *this;
  }
  ComponentType& type_;
};

template <class T>
bool registerComponent(const char* name, void (*reflect)(TypeBuilder<T>&)) {
  ComponentType& type = TypeRegistry::instance().add(name);
  type.hooks = hookMaskOf<T>();
  type.create = &makeComponent<T>;
  TypeBuilder<T> builder(type);
  reflect(builder);
  TypeSlot<T>::type = &type;
  return true;
}

}  // namespace boleia

// Registers a component type under its own (unqualified) name. Use it in the
// type's .cpp file, inside the type's namespace, followed by the body that
// lists fields and operations through `t`.
#define BOLEIA_COMPONENT(Type)                                         \
  static void boleiaReflect_##Type(::boleia::TypeBuilder<Type>& t);    \
  [[maybe_unused]] static const bool boleiaRegistered_##Type =         \
      ::boleia::registerComponent<Type>(#Type, &boleiaReflect_##Type); \
  static void boleiaReflect_##Type([[maybe_unused]] ::boleia::TypeBuilder<Type>& t)
