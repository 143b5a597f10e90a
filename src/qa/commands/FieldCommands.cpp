// Generic access to every registered field and operation of every component,
// and to the shared state (static fields) of component types:
//   set <path>:<Type>.<field> <value>
//   expect-field <path>:<Type>.<field> <value> [tolerance]
//   call <path>:<Type>.<operation> [argument]
// `Type#2` names the second component of that type on the object; an empty
// path (":DataGame.Result") reaches a static field without an object.

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/scene/JsonFieldWriter.hpp"
#include "qa/Runner.hpp"
#include "qa/ScriptCommands.hpp"
#include "qa/ScriptPlayer.hpp"

namespace boleia {

namespace {

using json = nlohmann::ordered_json;

// A script target taken apart by parseTarget. Commands store the word itself and split it again
// when they run, so this lives no longer than one command.
struct FieldTarget {
  std::string path;  // empty: a static field without an object
  std::string type;
  int index = 1;  // the n-th component of the type on the object
  std::string member;
};

// "Menu/Title:TextLabel#2.text" gives path "Menu/Title", type "TextLabel", index 2 and member
// "text". The last colon is the divider and the dot is searched from there on, so the path may
// itself contain colons and dots. `what` is the word the error message uses for the member.
FieldTarget parseTarget(const std::string& word, const char* what) {
  const auto colon = word.rfind(':');
  const auto dot = colon == std::string::npos ? std::string::npos : word.find('.', colon);
  // Refuses a word without a colon or a dot after it, an empty type (":.x") and an empty member
  // ("A:B."). An empty path is let through, since static fields need none.
  if (dot == std::string::npos || dot == colon + 1 || dot + 1 == word.size())
    throw ScriptError(std::string("expected <path>:<Type>.<") + what + ">, found '" + word + "'");
  FieldTarget t;
  t.path = word.substr(0, colon);
  t.type = word.substr(colon + 1, dot - colon - 1);
  t.member = word.substr(dot + 1);
  if (const auto hash = t.type.find('#'); hash != std::string::npos) {
    const double n = ScriptArgs::parseNumber(t.type.substr(hash + 1), "a component number");
    // Whole numbers from 1 to 1000 only, which also keeps the cast to int in range.
    if (n < 1 || n != std::floor(n) || n > 1000)
      throw ScriptError("expected a component number of 1 or more");
    t.index = static_cast<int>(n);
    // Cut only after the number behind the "#" was read; the registry knows the type by its bare
    // name.
    t.type.resize(hash);
  }
  return t;
}

const ComponentType& typeNamed(const std::string& name) {
  const ComponentType* type = TypeRegistry::instance().find(name);
  if (!type) scriptFail("no component type '" + name + "'");
  return *type;
}

// Null means just one thing, a target without a path; a path with no such object or component
// fails the script instead. Callers that need an object must test for null.
Component* componentOf(ScriptPlayer& p, const FieldTarget& t) {
  if (t.path.empty()) return nullptr;
  GameObject& o = p.object(t.path);
  // Destroyed components and those without a type are skipped before counting, so once the first
  // of two is destroyed, the second answers to #1. `++seen` stands after the name test so that
  // other types do not advance it.
  int seen = 0;
  for (const auto& c : o.components())
    if (!c->destroyed() && c->type() && c->type()->name == t.type && ++seen == t.index) return c.get();
  scriptFail("'" + t.path + "' has no " + t.type + (t.index > 1 ? " #" + std::to_string(t.index) : ""));
}

// A script value read into a field: JSON when it parses as JSON (numbers,
// true/false, null, [lists]), else the text itself. A text field takes the
// text as written, so `set X:TextLabel.text 12` sets "12".
class ScriptValueReader final : public FieldReader {
 public:
  // Keeps the value in both forms, since the field's type decides which is wanted. The player is
  // held by reference, to look up objects, and must outlive the reader.
  ScriptValueReader(ScriptPlayer& player, json value, std::string raw)
      : player_(player), value_(std::move(value)), raw_(std::move(raw)) {}

  bool isNull() const override { return value_.is_null(); }
  double number() const override {
    if (!value_.is_number()) throw FieldError("expected a number, found '" + raw_ + "'");
    const double v = value_.get<double>();
    if (!std::isfinite(v)) throw FieldError("expected a finite number, found '" + raw_ + "'");
    return v;
  }
  std::int64_t integer() const override {
    // Integers are taken directly, without a detour through double. Others must be whole: 3.0
    // reads as 3, 3.5 is refused. The limit of 9.0e15 lies just under 2^53, up to which a double
    // holds each whole number exactly.
    if (value_.is_number_integer()) return value_.get<std::int64_t>();
    const double v = number();
    if (v != std::floor(v) || std::abs(v) > 9.0e15)
      throw FieldError("expected a whole number, found '" + raw_ + "'");
    return static_cast<std::int64_t>(v);
  }
  bool boolean() const override {
    if (!value_.is_boolean()) throw FieldError("expected true or false, found '" + raw_ + "'");
    return value_.get<bool>();
  }
  // A quoted JSON string gives its contents; a number, boolean or list gives the text as typed.
  std::string string() const override { return value_.is_string() ? value_.get<std::string>() : raw_; }
  std::size_t size() const override { return value_.is_array() ? value_.size() : 0; }
  void forEach(const std::function<void(const FieldReader&)>& fn) const override {
    // A value that is no list throws here, although size() answers 0 for it.
    if (!value_.is_array()) throw FieldError("expected a list [a, b, ...], found '" + raw_ + "'");
    for (const auto& e : value_)
      fn(ScriptValueReader(player_, e, e.is_string() ? e.get<std::string>() : e.dump()));
  }
  // null clears the reference; other values are taken as an object path. A failed lookup throws
  // FieldError, which lets `set` add the name of the target to the message.
  GameObject* object() const override {
    if (value_.is_null()) return nullptr;
    const std::string path = string();
    GameObject* o = ScriptPlayer::find(player_.runner(), path);
    if (!o) throw FieldError("no object '" + path + "' in the loaded scenes");
    return o;
  }
  std::vector<BindingDecl> bindings() const override {
    throw FieldError("an event's bindings cannot be set from a script");
  }

 private:
  ScriptPlayer& player_;
  json value_;
  std::string raw_;
};

// Exceptions are switched off for the parser, so text that is no JSON comes back as discarded and
// is kept as a string: `12` becomes a number, `true` a boolean, `Level 2` a string.
json parseValue(const std::string& text) {
  json v = json::parse(text, nullptr, false);
  return v.is_discarded() ? json(text) : v;
}

// Expected and actual agree: numbers within the tolerance, texts exactly
// (a text field compared with a bare word compares the word as written).
bool matches(const json& actual, const json& expected, const std::string& raw, double tolerance) {
  // The field's own type leads: a text field holding "12" matches a bare 12 through `raw`, though
  // that word parsed as a number.
  if (actual.is_string())
    return actual.get<std::string>() == (expected.is_string() ? expected.get<std::string>() : raw);
  if (actual.is_number() && expected.is_number()) {
    const double a = actual.get<double>(), e = expected.get<double>();
    // A negative tolerance means none was given. The default then scales with the expected value
    // but not below 1e-6: 0.0005 for 500, 0.000001 for 0.1. This lets a 32-bit 0.1, which reads
    // back as about 0.10000000149, match.
    const double tol = tolerance >= 0 ? tolerance : 1e-6 * std::max(1.0, std::abs(e));
    return std::abs(a - e) <= tol;
  }
  if (actual.is_array() && expected.is_array()) {
    // Lists must agree in length, then item by item in order, with the same tolerance for each.
    if (actual.size() != expected.size()) return false;
    for (std::size_t i = 0; i < actual.size(); ++i)
      if (!matches(actual[i], expected[i],
                   expected[i].is_string() ? expected[i].get<std::string>() : expected[i].dump(), tolerance))
        return false;
    return true;
  }
  // The remaining kinds, and pairs of different kinds, compare exactly: true does not equal 1.
  return actual == expected;
}

// The field's value as the dump writes it.
json readField(ScriptPlayer& p, const FieldTarget& t) {
  const ComponentType& type = typeNamed(t.type);
  JsonFieldWriter w;
  // Static fields come first and return before the path is looked up, so the target may leave the
  // object out.
  if (const StaticFieldInfo* s = type.staticField(t.member)) {
    s->write(w);
    return w.take();
  }
  Component* c = componentOf(p, t);
  const FieldInfo* f = type.field(t.member);
  if (!f) scriptFail(t.type + " has no field '" + t.member + "'");
  // componentOf gives null for an empty path alone, so this is an instance field named without its
  // object.
  if (!c) scriptFail("'" + t.type + "." + t.member + "' is not a static field: name the object");
  f->write(*c, w);
  return w.take();
}

// Turns the command's text into the type the operation declares. This has to wait for the run, as
// the type is known only from the registered operation. `flag` says whether an argument was
// written at all, so an empty string can still count as one.
Arg argumentFor(const OperationInfo& op, const ScriptCommand& c) {
  const bool given = c.flag;
  const std::string& text = c.text;
  if (op.arg == ArgKind::None) {
    if (given) scriptFail(op.name + " takes no argument");
    return Arg::none();
  }
  if (!given) scriptFail(op.name + " needs an argument");
  try {
    switch (op.arg) {
      case ArgKind::String:
        return Arg::string(text);
      case ArgKind::Float: {
        const double v = ScriptArgs::parseNumber(text, "a number");
        // Checked before the cast, as a double beyond float's range cannot be converted: 1e39 is
        // refused.
        if (std::abs(v) > std::numeric_limits<float>::max())
          scriptFail("'" + text + "' is out of range for a float");
        return Arg::number(static_cast<float>(v));
      }
      case ArgKind::Int: {
        const double v = ScriptArgs::parseNumber(text, "a whole number");
        // Whole and within 32 bits: 2147483647 passes, 2147483648 does not.
        if (v != std::floor(v) || v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max())
          scriptFail("expected a whole number (32-bit), found '" + text + "'");
        return Arg::integer(static_cast<std::int32_t>(v));
      }
      case ArgKind::Bool:
        if (text != "true" && text != "false") scriptFail("expected true or false, found '" + text + "'");
        return Arg::boolean(text == "true");
      case ArgKind::None:
        break;
    }
  } catch (const ScriptError& e) {
    // parseNumber reports through ScriptError, as it does while a script is read; here the command
    // is already running, so the message is passed on as a script failure.
    scriptFail(e.what());
  }
  return Arg::none();
}

}  // namespace

BOLEIA_SCRIPT_COMMANDS(Fields) {
  table.add({"set", "set <path>:<Type>.<field> <value>   write a registered field (or a static one)",
             [](ScriptArgs& a, ScriptCommand& c) {
               c.path = a.required("<path>:<Type>.<field>");
               // The result is dropped: the call is there to report a malformed target while the
               // script is read, before a command has run.
               parseTarget(c.path, "field");
               if (a.atEnd()) throw ScriptError("missing value");
               c.text = a.word();
               a.end();
             },
             [](ScriptPlayer& p, const ScriptCommand& c) {
               const FieldTarget t = parseTarget(c.path, "field");
               const ComponentType& type = typeNamed(t.type);
               const ScriptValueReader value(p, parseValue(c.text), c.text);
               try {
                 // A static field is written without looking at the path, even if one was given.
                 if (const StaticFieldInfo* s = type.staticField(t.member)) {
                   s->read(value);
                   return;
                 }
                 const FieldInfo* f = type.field(t.member);
                 if (!f) scriptFail(t.type + " has no field '" + t.member + "'");
                 Component* comp = componentOf(p, t);
                 if (!comp)
                   scriptFail("'" + t.type + "." + t.member + "' is not a static field: name the object");
                 // The field pulls what it needs from the reader, and a value of the wrong kind
                 // throws FieldError, caught below.
                 f->read(*comp, value);
               } catch (const FieldError& e) {
                 scriptFail("cannot set " + c.path + ": " + e.what());
               }
             }});
  table.add({"expect-field", "expect-field <path>:<Type>.<field> <value> [tolerance]   as the dump writes it",
             [](ScriptArgs& a, ScriptCommand& c) {
               c.path = a.required("<path>:<Type>.<field>");
               parseTarget(c.path, "field");
               if (a.atEnd()) throw ScriptError("missing expected value");
               c.text = a.word();
               // Marks "no tolerance given" for matches(); a written one cannot be negative, so
               // the two stay apart.
               c.number = -1;
               if (!a.atEnd()) {
                 c.number = a.number("a tolerance");
                 if (c.number < 0) throw ScriptError("expected a tolerance of 0 or more");
               }
               a.end();
             },
             [](ScriptPlayer& p, const ScriptCommand& c) {
               const json actual = readField(p, parseTarget(c.path, "field"));
               const json expected = parseValue(c.text);
               if (!matches(actual, expected, c.text, c.number))
                 scriptFail("expected " + c.path + " = " + c.text + ", it is " +
                            actual.dump(-1, ' ', false, json::error_handler_t::replace));
             }});
  table.add({"call", "call <path>:<Type>.<operation> [argument]   the typed call a button binding makes",
             [](ScriptArgs& a, ScriptCommand& c) {
               c.path = a.required("<path>:<Type>.<operation>");
               parseTarget(c.path, "operation");
               // Must be taken before rest() uses up the words: it tells `call X:T.op` from `call
               // X:T.op ""`.
               c.flag = !a.atEnd();
               c.text = a.rest();
             },
             [](ScriptPlayer& p, const ScriptCommand& c) {
               const FieldTarget t = parseTarget(c.path, "operation");
               const ComponentType& type = typeNamed(t.type);
               const OperationInfo* op = type.operation(t.member);
               if (!op) scriptFail(t.type + " has no operation '" + t.member + "'");
               // Operations have no static form, so an empty path is refused here; past this line
               // componentOf cannot give null.
               if (t.path.empty()) scriptFail("an operation needs an object: " + c.path);
               Component* comp = componentOf(p, t);
               const Arg arg = argumentFor(*op, c);
               op->call(*comp, arg);
             }});
}

}  // namespace boleia
