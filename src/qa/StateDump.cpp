/*
 * Collects the session's state into one JSON document and writes it out. StateDump::build walks
 * the scene objects once, filling the object list and the component fields together, then adds the
 * shared game state, engine, interface, ads, preferences and log sections, and finishes with a
 * hash taken over what it has gathered. StateDump::write turns the document into text and sends it
 * to stdout, into a device or pipe, or to a file that is replaced in one step. Keys keep the order
 * in which they are added, because the JSON type is the ordered one.
 */
#include "qa/StateDump.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "packages/ads/AdsService.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/prefs/Preferences.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Texture.hpp"
#include "platform/scene/JsonFieldWriter.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UiLayer.hpp"
#include "platform/ui/UiLayout.hpp"
#include "qa/PhysicsDump.hpp"
#include "qa/RunnerHost.hpp"
#include "qa/StateHash.hpp"
#include "state/DataGame.hpp"

namespace boleia {

namespace {

using json = nlohmann::ordered_json;

// Warnings and errors share this cap; information lines have their own below, so a chatty session
// cannot push its warnings out of the dump.
constexpr std::size_t kLogLines = 50;
constexpr std::size_t kInfoLines = 30;

json sharedState() {
  json s = json::object();
  s["Result"] = DataGame::Result;
  s["SelectionIndexCar"] = DataGame::SelectionIndexCar;
  s["ChaveKey"] = DataGame::ChaveKey;
  s["ChaveKeyFloat"] = DataGame::ChaveKeyFloat;
  json owned = json::array();
  // Cars are numbered from 1 but the JSON array starts at 0, so owned[0] is car 1 and owned[4] is
  // car 5. CarroFloat below is shifted in the same way.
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

// Every static field registered by a component type, by type.
json staticFields() {
  json all = json::object();
  for (const ComponentType* type : TypeRegistry::instance().all()) {
    // Types without static fields are left out instead of appearing as empty objects.
    if (type->staticFields.empty()) continue;
    json values = json::object();
    for (const StaticFieldInfo& f : type->staticFields) {
      JsonFieldWriter w;
      f.write(w);
      values[f.name] = w.take();
    }
    all[type->name] = std::move(values);
  }
  return all;
}

json vec(const glm::vec3& v) {
  return json::array({v.x, v.y, v.z});
}

json color(const Color& c) {
  return json::array({c.r, c.g, c.b, c.a});
}

json engineState(Engine& e) {
  const Fog& fog = e.render().fog;
  json cameras = json::array();
  e.forEachObject([&](GameObject& o) {
    // A component already marked as destroyed can still be in the object's list, so it is filtered
    // out here, as it is in componentsOf and addObject.
    for (const auto& c : o.components())
      if (const auto* cam = dynamic_cast<const Camera*>(c.get()); cam && !c->destroyed())
        cameras.push_back({{"path", o.path()},
                           {"enabled", cam->isActiveAndEnabled()},
                           {"fieldOfView", cam->fieldOfView},
                           {"near", cam->nearClipPlane},
                           {"far", cam->farClipPlane},
                           {"depth", cam->depth},
                           {"target", cam->targetTextureName},
                           {"renders", cam->renderCount()}});
  });
  return {{"timeScale", e.time().timeScale()},
          {"qualityLevel", e.quality().level()},
          {"qualityName", e.quality().names().at(static_cast<std::size_t>(e.quality().level()))},
          {"masterVolume", e.audio().masterVolume},
          {"volumes",
           {{"engine", e.audio().volumeOf(SoundKind::Engine)},
            {"effects", e.audio().volumeOf(SoundKind::Effects)},
            {"ambience", e.audio().volumeOf(SoundKind::Ambience)},
            {"interface", e.audio().volumeOf(SoundKind::Interface)}}},
          {"display",
           {{"vsync", e.display().vsync},
            {"frameCap", e.display().frameCap},
            {"fullscreen", e.display().fullscreen},
            {"width", e.display().width},
            {"height", e.display().height}}},
          {"keys", e.keys().save()},
          {"padButtons", e.padButtons().save()},
          {"uiScale", UiLayer::of(e).scale()},
          {"targetFrameRate", e.app().targetFrameRate()},
          {"fog",
           {{"enabled", fog.enabled},
            {"color", color(fog.color)},
            {"density", fog.density},
            {"start", fog.start},
            {"end", fog.end}}},
          {"sky", e.render().sky},
          {"ambientLight", color(e.render().ambientLight)},
          {"cameras", std::move(cameras)},
          {"hookErrors", e.hookErrors()}};
}

json adsState(Engine& e) {
  const auto* s = e.services().get<ads::AdsService>();
  // Null tells a session without an ads service apart from one whose service is there but not
  // initialized, which gives an object.
  if (!s) return nullptr;
  json banners = json::array();
  for (const auto& b : s->banners())
    banners.push_back({{"unitId", b->unitId()}, {"loaded", b->loaded()}, {"visible", b->visible()}});
  // The subset of loads still in progress, with the time left and the expected outcome; the loads
  // list below repeats them beside the finished ones, with the state alone.
  json pending = json::array();
  for (const ads::LoadInfo& l : s->loads())
    if (l.state == ads::LoadState::Loading)
      pending.push_back({{"ad", ads::adFormatName(l.format)},
                         {"unitId", l.unitId},
                         {"secondsLeft", l.secondsLeft},
                         {"willFill", l.willFill}});
  json loads = json::array();
  for (const ads::LoadInfo& l : s->loads())
    loads.push_back(
        {{"ad", ads::adFormatName(l.format)}, {"unitId", l.unitId}, {"state", ads::loadStateName(l.state)}});
  json showing = nullptr;
  if (auto ad = s->showing())
    showing = {{"ad", ad->kind == ads::AdKind::Interstitial ? "interstitial" : "rewarded video"},
               {"secondsLeft", ad->secondsLeft},
               {"duration", ad->duration},
               {"closable", ad->closable}};
  return {{"initialized", s->initialized()},
          {"banners", std::move(banners)},
          {"loads", std::move(loads)},
          {"pending", std::move(pending)},
          {"completed", {{"filled", s->loadsFilled()}, {"failed", s->loadsFailed()}}},
          {"showing", std::move(showing)},
          {"rewardsPending", s->rewardsPending()},
          {"rewardsDelivered", s->rewardsDelivered()}};
}

json prefValue(const PrefValue& v) {
  // visit hands over the alternative actually held, so a number stays a JSON number and a text a
  // JSON string.
  return std::visit([](const auto& x) { return json(x); }, v);
}

// Every component in order: its type and its own enabled flag.
json componentsOf(const GameObject& o) {
  json list = json::array();
  for (const auto& c : o.components()) {
    if (c->destroyed()) continue;
    const ComponentType* type = c->type();
    // A component without type information still takes its place in the list as "?", though
    // addObject writes no fields for it.
    list.push_back({{"type", type ? type->name : "?"}, {"enabled", c->enabled()}});
  }
  return list;
}

// A renderer's materials in order, with their main texture and colour.
json materialsOf(const MeshRenderer& renderer) {
  json list = json::array();
  for (const auto& m : renderer.materials) {
    if (!m) {
      // An empty slot is written as null so that the entries after it keep their slot numbers.
      list.push_back(nullptr);
      continue;
    }
    const auto& texture = m->mainTexture();
    list.push_back({{"name", m->name()},
                    {"texture", texture ? json(texture->name()) : json(nullptr)},
                    {"color", color(m->color())}});
  }
  return list;
}

// Where the widget is on the 1280 × 720 reference interface ([x, y, w, h],
// top left, y down), and the size of the text drawn for it in the last
// frame (null when the session draws no interface).
void addWidgetPlace(const GameObject& o, const UiLayout& layout, const RunnerHost* host, json& entry) {
  // One object may own several layout elements. A label or panel gives way to any later element of
  // the object, while another kind is kept once found: panel, label, then some other kind ends on
  // the third, and whatever follows is ignored. With labels and panels alone, the last one wins.
  const UiElement* drawn = nullptr;
  for (const UiElement& e : layout.elements())
    if (e.object == &o && (!drawn || drawn->kind == UiKind::Label || drawn->kind == UiKind::Panel))
      drawn = &e;
  // An object without a layout element gets neither key. A missing textExtent on a placed widget
  // means that it carries no text, while null means that it has text but no measured size.
  if (!drawn) return;
  entry["screenRect"] = json::array({drawn->rect.x, drawn->rect.y, drawn->rect.w, drawn->rect.h});
  const Component* text = o.getComponent<Label>();
  if (!text) text = o.getComponent<InputField>();
  if (!text) return;
  float w = 0, h = 0;
  entry["textExtent"] = host && host->textExtent(*text, w, h) ? json::array({w, h}) : json(nullptr);
}

void addObject(GameObject& o, const UiLayout& layout, const RunnerHost* host, json& objects, json& fields) {
  const Transform& t = o.transform();
  json entry = {{"path", o.path()},
                {"scene", o.scene() ? o.scene()->name() : ""},
                {"tag", o.tag()},
                {"active", o.activeSelf()},
                {"activeInHierarchy", o.activeInHierarchy()},
                {"position", vec(t.position())},
                {"rotation", vec(t.eulerAngles())},
                {"localScale", vec(t.localScale())},
                {"scale", vec(t.lossyScale())},
                {"components", componentsOf(o)}};
  // A label takes precedence when the object also has an input field, the same order as in
  // addWidgetPlace.
  if (const auto* label = o.getComponent<Label>()) {
    entry["text"] = label->text();
  } else if (const auto* input = o.getComponent<InputField>()) {
    entry["text"] = input->text();
  }
  if (const auto* renderer = o.getComponent<MeshRenderer>()) entry["materials"] = materialsOf(*renderer);
  addWidgetPlace(o, layout, host, entry);
  addBodyState(o, entry);
  objects.push_back(std::move(entry));

  for (const auto& c : o.components()) {
    const ComponentType* type = c->type();
    if (!type || c->destroyed()) continue;
    json values = json::object();
    for (const FieldInfo& f : type->fields) {
      JsonFieldWriter w;
      try {
        f.write(*c, w);
        values[f.name] = w.take();
      } catch (const std::exception& e) {
        // One field that throws leaves its message in place of the value, so the remaining fields
        // and objects are still dumped.
        values[f.name] = std::string("(cannot be written: ") + e.what() + ")";
      }
    }
    std::string key = o.path() + ":" + type->name;
    // Two components of one type, on one object or on objects with the same path, would overwrite
    // each other. The first keeps "Root/Car:Wheel", the next becomes "Root/Car:Wheel#2", then
    // "#3". The numbers follow the order of the walk.
    for (int n = 2; fields.contains(key); ++n) key = o.path() + ":" + type->name + "#" + std::to_string(n);
    fields[key] = std::move(values);
  }
}

bool writeAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    // A signal arrived before anything was written, so the same piece is tried again. SignalStop
    // installs its handlers without SA_RESTART, so a blocked write can return this way.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    // write may accept less than it was given: if 4096 of 10000 bytes go through, the next round
    // offers the remaining 5904.
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A dump aimed at a device or a pipe (`--dump /dev/null`, a named pipe) is
// written into it: replacing it by a renamed file would turn the device into
// a plain file for every other program on the machine.
bool writeIntoSpecialFile(const std::filesystem::path& target, const std::string& text, std::string& why) {
  // No O_CREAT, since the target is known to exist. Opening a named pipe for writing waits until
  // some process opens it for reading.
  const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  const bool ok = writeAll(fd, text);
  // The reason is read before close, which may change errno.
  if (!ok) why = std::strerror(errno);
  ::close(fd);
  return ok;
}

bool writeAtomically(const std::filesystem::path& target, const std::string& text, std::string& why) {
  std::error_code ec;
  // status follows symbolic links, so a link to a device counts as the device. A directory goes on
  // to the rename below, which refuses to put a file over it and so supplies the reason.
  const auto kind = std::filesystem::status(target, ec).type();
  if (!ec && kind != std::filesystem::file_type::regular && kind != std::filesystem::file_type::not_found &&
      kind != std::filesystem::file_type::directory)
    return writeIntoSpecialFile(target, text, why);
  // Beside the target, because rename cannot cross file systems: out/state.json is prepared as
  // out/state.json.tmp.
  const std::filesystem::path tmp = target.string() + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  // The data is forced to disk before the rename, so that a crash just afterwards does not leave
  // the final name on a file with missing contents.
  const bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
  if (!ok) why = std::strerror(errno);
  ::close(fd);
  // The rename swaps the file in one step: a reader opening the target gets the old dump or the
  // complete new one.
  if (ok && std::rename(tmp.c_str(), target.c_str()) == 0) return true;
  // Reached with ok set only when the rename failed; otherwise why already holds the write error.
  // It is read before remove can change errno.
  if (ok) why = std::strerror(errno);
  std::remove(tmp.c_str());
  return false;
}

}  // namespace

// host may be null, in which case the interface section and the text extents are null and the rest
// is built as usual.
json StateDump::build(Engine& engine, const RunnerHost* host) {
  json dump = json::object();
  dump["frame"] = engine.time().frameCount();
  dump["time"] = engine.time().time();
  dump["unscaledTime"] = engine.time().unscaledTime();
  const Scene* active = engine.activeScene();
  dump["scene"] = {{"name", active ? active->name() : ""}, {"buildIndex", engine.activeBuildIndex()}};

  json objects = json::array();
  json fields = json::object();
  UiLayout layout;
  // Laid out at the reference size instead of the window's, so the rectangles are in reference
  // units. It must come before the walk, since addObject looks its widgets up in this layout.
  layout.build(engine, static_cast<int>(UiLayout::kReferenceWidth),
               static_cast<int>(UiLayout::kReferenceHeight));
  engine.forEachObject([&](GameObject& o) { addObject(o, layout, host, objects, fields); });
  dump["objects"] = std::move(objects);
  dump["fields"] = std::move(fields);
  dump["state"] = sharedState();
  dump["statics"] = staticFields();
  dump["engine"] = engineState(engine);
  InterfaceFigures ui;
  dump["interface"] =
      host && host->interfaceFigures(ui)
          ? json{{"textLayouts", ui.textLayouts}, {"drawCalls", ui.drawCalls}, {"iconSize", ui.iconSize}}
          : json(nullptr);
  dump["ads"] = adsState(engine);

  json prefs = json::array();
  std::string notice;
  // Without a preferences store the dump still has both keys, with an empty list and an empty
  // notice.
  if (Preferences* p = engine.prefsIfAny()) {
    for (const PrefEntry& e : p->entries())
      prefs.push_back(
          {{"key", e.key}, {"type", prefTypeName(prefTypeOf(e.value))}, {"value", prefValue(e.value)}});
    notice = p->notice();
  }
  dump["prefs"] = std::move(prefs);
  dump["notice"] = notice;

  json urls = json::array();
  // Opened addresses can be listed only when the recording opener is installed; with another one
  // the list stays empty.
  if (auto* recorder = dynamic_cast<RecordingUrlOpener*>(&engine.app().urlOpener()))
    for (const auto& u : recorder->opened) urls.push_back(u);
  dump["urls"] = std::move(urls);

  json log = json::array();
  // Must outlive both loops below, because kept and infos store pointers to its elements.
  const auto lines = engine.log().captured();
  std::vector<const LogLine*> kept;
  // Walks from the newest line back so that the cap drops the oldest: of 60 warnings, the first 10
  // are lost. The second loop reverses again, putting the list in the order it was logged.
  for (auto it = lines.rbegin(); it != lines.rend() && kept.size() < kLogLines; ++it)
    if (it->level == LogLevel::Warn || it->level == LogLevel::Error) kept.push_back(&*it);
  for (auto it = kept.rbegin(); it != kept.rend(); ++it)
    log.push_back(std::string((*it)->level == LogLevel::Error ? "[error] " : "[warn] ") + (*it)->text);
  dump["log"] = std::move(log);
  json info = json::array();
  std::vector<const LogLine*> infos;
  for (auto it = lines.rbegin(); it != lines.rend() && infos.size() < kInfoLines; ++it)
    if (it->level == LogLevel::Info) infos.push_back(&*it);
  for (auto it = infos.rbegin(); it != infos.rend(); ++it) info.push_back((*it)->text);
  dump["info"] = std::move(info);
  // Has to stay last: stateHash sees the dump as it stands here, so a section added afterwards
  // would not reach it. The right side is evaluated first, so the hash's own key is not there yet
  // either.
  dump["stateHash"] = stateHashText(stateHash(dump, engine));
  return dump;
}

bool StateDump::write(const json& dump, const std::string& target, Engine& engine) {
  // Invalid UTF-8 in a text is replaced rather than failing the dump.
  const std::string text = dump.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
  if (target == "-") {
    std::fwrite(text.data(), 1, text.size(), stdout);
    // Flushed now so that a program reading the pipe gets the dump without waiting for the buffer
    // to fill or the process to exit.
    std::fflush(stdout);
    return true;
  }
  std::string why;
  if (writeAtomically(target, text, why)) return true;
  // Logged after the dump was built, so this message can show up in a later dump but not in the
  // one that failed.
  engine.log().error("cannot write the dump to {}: {}", target, why);
  return false;
}

}  // namespace boleia
