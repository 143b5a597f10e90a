#include "qa/StateHash.hpp"

#include <xxhash.h>

#include <array>
#include <bit>
#include <cstring>
#include <string_view>

#include <fmt/format.h>

#include "platform/core/Engine.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace boleia {

namespace {

using json = nlohmann::ordered_json;

// The dump's parts that are the game's state, in this order.
constexpr std::array<std::string_view, 11> kHashed = {"frame",   "time",   "unscaledTime", "scene",
                                                      "objects", "fields", "state",        "statics",
                                                      "engine",  "ads",    "prefs"};

class Hasher {
 public:
  Hasher() : state_(XXH3_createState()) {
    if (!state_) throw std::bad_alloc();
    XXH3_64bits_reset(state_);
  }
  ~Hasher() { XXH3_freeState(state_); }
  Hasher(const Hasher&) = delete;
  Hasher& operator=(const Hasher&) = delete;

  template <class T>
  void plain(const T& v) {
    XXH3_64bits_update(state_, &v, sizeof v);
  }
  void text(std::string_view s) {
    plain(static_cast<std::uint64_t>(s.size()));
    XXH3_64bits_update(state_, s.data(), s.size());
  }
  std::uint64_t digest() const { return XXH3_64bits_digest(state_); }

  // An object hashed as value() hashes it once the keys `skip` names were
  // erased, without copying it (the dump's fields are large).
  template <class Skip, class Item>
  void objectWithout(const json& v, Skip skip, Item item) {
    plain(static_cast<std::uint8_t>(v.type()));
    std::uint64_t kept = 0;
    for (const auto& [key, unused] : v.items()) kept += skip(key) ? 0 : 1;
    plain(kept);
    for (const auto& [key, x] : v.items()) {
      if (skip(key)) continue;
      text(key);
      item(key, x);
    }
  }

  // Every value with its kind first, so that 1, 1.0, "1" and true differ;
  // containers with their length, so that moving an item between two lists
  // changes the hash.
  void value(const json& v) {
    plain(static_cast<std::uint8_t>(v.type()));
    switch (v.type()) {
      case json::value_t::object:
        plain(static_cast<std::uint64_t>(v.size()));
        for (const auto& [key, item] : v.items()) {
          text(key);
          value(item);
        }
        break;
      case json::value_t::array:
        plain(static_cast<std::uint64_t>(v.size()));
        for (const json& item : v) value(item);
        break;
      case json::value_t::string:
        text(v.get_ref<const std::string&>());
        break;
      case json::value_t::boolean:
        plain(static_cast<std::uint8_t>(v.get<bool>()));
        break;
      case json::value_t::number_integer:
        plain(v.get<std::int64_t>());
        break;
      case json::value_t::number_unsigned:
        plain(v.get<std::uint64_t>());
        break;
      case json::value_t::number_float:
        // Floats reach the dump as doubles, exactly; their bits are hashed.
        plain(std::bit_cast<std::uint64_t>(v.get<double>()));
        break;
      default:
        break;
    }
  }

 private:
  XXH3_state_t* state_;
};

// "<path>:DriveLog" and "<path>:DriveLog#2" among the fields: the runner's
// drive logs, hashed around without copying the fields (they are large).
bool isDriveLogKey(std::string_view key) {
  const auto colon = key.rfind(':');
  std::string_view type = colon == std::string_view::npos ? std::string_view() : key.substr(colon + 1);
  return type.substr(0, type.find('#')) == "DriveLog";
}

void hashFields(Hasher& h, const json& fields) {
  if (!fields.is_object()) return h.value(fields);
  h.objectWithout(fields, isDriveLogKey, [&](std::string_view, const json& x) { h.value(x); });
}

// What differs between runs of the same game inside the hashed parts.
void leaveOutRunDetails(std::string_view part, json& v) {
  if (part == "engine") {
    if (auto cameras = v.find("cameras"); cameras != v.end() && cameras->is_array())
      for (json& camera : *cameras)
        if (camera.is_object()) camera.erase("renders");
    return;
  }
  if (part == "objects") {
    // What only a window knows (the drawn text's size), and the runner's
    // drive logs among the components.
    for (json& object : v) {
      if (!object.is_object()) continue;
      object.erase("textExtent");
      if (auto list = object.find("components"); list != object.end() && list->is_array())
        for (auto it = list->begin(); it != list->end();)
          it = it->is_object() && it->value("type", "") == "DriveLog" ? list->erase(it) : std::next(it);
    }
  }
}

}  // namespace

std::uint64_t stateHash(const json& dump, Engine& engine) {
  Hasher h;
  for (std::string_view part : kHashed) {
    h.text(part);
    const auto it = dump.find(part);
    if (it == dump.end()) {
      h.plain(std::uint8_t{0xff});
      continue;
    }
    if (part == "fields") {
      hashFields(h, *it);
    } else if (part == "engine" || part == "objects") {
      json kept = *it;
      leaveOutRunDetails(part, kept);
      h.value(kept);
    } else {
      h.value(*it);
    }
  }
  const PhysicsWorld* world = PhysicsWorld::find(engine);
  h.plain(world ? world->stateHash() : std::uint64_t{0});
  return h.digest();
}

std::string stateHashText(std::uint64_t hash) {
  return fmt::format("{:016x}", hash);
}

}  // namespace boleia
