/*
 * Takes a snapshot of the running game as JSON and writes it to stdout or a file. `build` walks
 * the objects once, filling the object list and the component fields together, then adds the
 * shared game state, preferences, opened URLs and recent log lines. The ordered JSON type keeps
 * keys in the order they were added, so that order is part of the output. `write` goes through a
 * temporary file, so a failed dump leaves an earlier one in place.
 */
#include "app/StateDump.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/JsonFieldWriter.hpp"
#include "app/PhysicsCommands.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/prefs/Preferences.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Label.hpp"
#include "state/DataGame.hpp"

namespace boleia {

namespace {

using json = nlohmann::ordered_json;

// Counts only the warnings and errors that are kept, not all captured lines.
constexpr std::size_t kLogLines = 50;

json sharedState() {
  json s = json::object();
  s["Result"] = DataGame::Result;
  s["SelectionIndexCar"] = DataGame::SelectionIndexCar;
  s["ChaveKey"] = DataGame::ChaveKey;
  s["ChaveKeyFloat"] = DataGame::ChaveKeyFloat;
  json owned = json::array();
  // The game state is numbered from 1 and the JSON array from 0, so item 0 is number 1.
  for (int n = 1; n <= 5; ++n) owned.push_back(DataGame::carroOwned(n));
  s["owned"] = std::move(owned);
  json floats = json::array();
  for (int n = 1; n <= 15; ++n) floats.push_back(DataGame::carroFloat(n));
  s["CarroFloat"] = std::move(floats);
  s["SuspensionRear"] = DataGame::SuspensionRear;
  s["SuspensionFront"] = DataGame::SuspensionFront;
  s["RodasIndex"] = DataGame::RodasIndex;
  s["IndexCaixas"] = DataGame::IndexCaixas;
  return s;
}

json prefValue(const PrefValue& v) {
  // Each value keeps its own JSON type: numbers stay numbers and strings stay strings.
  return std::visit([](const auto& x) { return json(x); }, v);
}

void addObject(GameObject& o, json& objects, json& fields) {
  json entry = {{"path", o.path()},
                {"scene", o.scene() ? o.scene()->name() : ""},
                {"active", o.activeSelf()},
                {"activeInHierarchy", o.activeInHierarchy()}};
  if (const auto* label = o.getComponent<Label>()) {
    entry["text"] = label->text();
  } else if (const auto* input = o.getComponent<InputField>()) {
    entry["text"] = input->text();
  }
  addBodyState(o, entry);
  objects.push_back(std::move(entry));

  for (const auto& c : o.components()) {
    const ComponentType* type = c->type();
    // Skips components without type information, which have no field list to read, and those
    // already destroyed.
    if (!type || c->destroyed()) continue;
    json values = json::object();
    for (const FieldInfo& f : type->fields) {
      JsonFieldWriter w;
      // A field that throws gets the reason as its value, so one bad field does not cost the whole
      // dump.
      try {
        f.write(*c, w);
        values[f.name] = w.take();
      } catch (const std::exception& e) {
        values[f.name] = std::string("(cannot be written: ") + e.what() + ")";
      }
    }
    std::string key = o.path() + ":" + type->name;
    // A second component with the same path and type gets "#2", the next "#3". Without the suffix
    // it would overwrite the first one's fields.
    for (int n = 2; fields.contains(key); ++n) key = o.path() + ":" + type->name + "#" + std::to_string(n);
    fields[key] = std::move(values);
  }
}

bool writeAtomically(const std::filesystem::path& target, const std::string& text, std::string& why) {
  // The temporary file sits in the target's folder, so the rename stays within one file system and
  // swaps the file in a single step: a reader sees the old dump or the new one, never half of one.
  const std::filesystem::path tmp = target.string() + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  std::size_t done = 0;
  while (done < text.size()) {
    // `write` may take only part of the text, so the loop goes on from `done`; a call interrupted
    // by a signal is simply repeated.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  // The data is flushed to disk before the rename, so the final name does not come to point at
  // content that is not yet stored.
  const bool ok = done == text.size() && ::fsync(fd) == 0;
  // `errno` is read before `close`, which could change it.
  if (!ok) why = std::strerror(errno);
  ::close(fd);
  if (ok && std::rename(tmp.c_str(), target.c_str()) == 0) return true;
  if (ok) why = std::strerror(errno);
  // Reached on any failure after the open; the target has not been touched.
  std::remove(tmp.c_str());
  return false;
}

}  // namespace

json StateDump::build(Engine& engine) {
  json dump = json::object();
  dump["frame"] = engine.time().frameCount();
  dump["time"] = engine.time().time();
  dump["unscaledTime"] = engine.time().unscaledTime();
  const Scene* active = engine.activeScene();
  dump["scene"] = {{"name", active ? active->name() : ""}, {"buildIndex", engine.activeBuildIndex()}};

  json objects = json::array();
  json fields = json::object();
  engine.forEachObject([&](GameObject& o) { addObject(o, objects, fields); });
  dump["objects"] = std::move(objects);
  dump["fields"] = std::move(fields);
  dump["state"] = sharedState();

  json prefs = json::array();
  std::string notice;
  // Without preferences the dump still has both keys, with an empty list and an empty notice.
  if (Preferences* p = engine.prefsIfAny()) {
    for (const PrefEntry& e : p->entries())
      prefs.push_back(
          {{"key", e.key}, {"type", prefTypeName(prefTypeOf(e.value))}, {"value", prefValue(e.value)}});
    notice = p->notice();
  }
  dump["prefs"] = std::move(prefs);
  dump["notice"] = notice;

  json urls = json::array();
  // URLs are known only when the opener is the recording one; with any other the list stays empty.
  if (auto* recorder = dynamic_cast<RecordingUrlOpener*>(&engine.app().urlOpener()))
    for (const auto& u : recorder->opened) urls.push_back(u);
  dump["urls"] = std::move(urls);

  json log = json::array();
  const auto lines = engine.log().captured();
  std::vector<const LogLine*> kept;
  // Collects from the newest line backwards until 50 are kept, then the loop below walks them in
  // reverse so the dump reads oldest first. The pointers refer into `lines`, which must outlive
  // `kept`.
  for (auto it = lines.rbegin(); it != lines.rend() && kept.size() < kLogLines; ++it)
    if (it->level == LogLevel::Warn || it->level == LogLevel::Error) kept.push_back(&*it);
  for (auto it = kept.rbegin(); it != kept.rend(); ++it)
    log.push_back(std::string((*it)->level == LogLevel::Error ? "[error] " : "[warn] ") + (*it)->text);
  dump["log"] = std::move(log);
  return dump;
}

bool StateDump::write(const json& dump, const std::string& target, Engine& engine) {
  // Invalid UTF-8 in a text is replaced rather than failing the dump.
  const std::string text = dump.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
  if (target == "-") {
    std::fwrite(text.data(), 1, text.size(), stdout);
    // Flushed at once, so the dump does not linger in the stdio buffer behind later output.
    std::fflush(stdout);
    return true;
  }
  std::string why;
  if (writeAtomically(target, text, why)) return true;
  engine.log().error("cannot write the dump to {}: {}", target, why);
  return false;
}

}  // namespace boleia
