/*
 * Plays a recorded session again and compares the state it ends in. read() and parse() both feed
 * parseLines(), which checks the lines and keeps the ticks in memory before anything runs.
 * prepare(), applySettings() and seedStore() then restore the recorded starting point, play() runs
 * the frames and feeds in the events between them, and check() compares the state hashes. apply()
 * reads event fields without testing them again, so it relies on what checkEvent() has refused at
 * read time.
 */
#include "qa/Replay.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/core/Engine.hpp"
#include "platform/prefs/Preferences.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Widget.hpp"
#include "qa/Recorder.hpp"
#include "qa/Recording.hpp"
#include "qa/Runner.hpp"
#include "qa/Script.hpp"
#include "qa/ScriptPlayer.hpp"

namespace boleia {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// A recording that cannot be played; the reader adds "<file>:<line>: ".
class BadLine : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

const json& member(const json& j, const char* key, json::value_t type, const char* what) {
  const auto it = j.find(key);
  // number_float stands for any number here, because a duration of 1 is parsed as an integer and
  // not as a float. Other types must match exactly. The result refers into j, which has to outlive
  // it.
  const bool numeric = type == json::value_t::number_float;
  if (it == j.end() || (numeric ? !it->is_number() : it->type() != type))
    throw BadLine(fmt::format("\"{}\" must be {}", key, what));
  return *it;
}

// A number the game keeps as a 32-bit float (axes, sliders, stored
// floats, the physics step): one out of its range is refused, not cast.
float floatMember(const json& j, const char* key, const char* what) {
  const double v = member(j, key, json::value_t::number_float, what).get<double>();
  // Casting a double beyond float's range is undefined: 3e38 passes, 1e39 is refused. The test is
  // negated so that a NaN would fail it as well.
  if (!(std::abs(v) <= static_cast<double>(std::numeric_limits<float>::max())))
    throw BadLine(fmt::format("\"{}\" must be {} within a 32-bit float's range", key, what));
  return static_cast<float>(v);
}

long long tickNumber(const json& j, const char* key) {
  // The parser stores a whole number without a minus sign as unsigned, so -1 and 2.5 are both
  // refused here.
  const json& v = member(j, key, json::value_t::number_unsigned, "a count of 0 or more");
  // A trillion ticks is five centuries of play.
  if (v.get<std::uint64_t>() > 1'000'000'000'000ull) throw BadLine(fmt::format("\"{}\" is too large", key));
  return static_cast<long long>(v.get<std::uint64_t>());
}

// Checks one event's shape at read time, so that a bad file stops before
// anything runs.
void checkEvent(const json& e) {
  if (!e.is_object()) throw BadLine("an event must be an object");
  // The first name found decides the kind. apply() tests the names in the same order, so an event
  // that holds two of them is checked as the kind it will be played as.
  if (e.contains("key")) {
    if (!e["key"].is_string() || !keyFromName(e["key"].get<std::string>()))
      throw BadLine("unknown key " + e["key"].dump());
    member(e, "down", json::value_t::boolean, "true or false");
  } else if (e.contains("pad")) {
    if (!e["pad"].is_string() || !padButtonFromName(e["pad"].get<std::string>()))
      throw BadLine("unknown pad button " + e["pad"].dump());
    member(e, "down", json::value_t::boolean, "true or false");
  } else if (e.contains("axis")) {
    if (!e["axis"].is_string() || !recording::axisFromName(e["axis"].get<std::string>()))
      throw BadLine("unknown axis " + e["axis"].dump());
    floatMember(e, "value", "a number");
  } else if (e.contains("background")) {
    member(e, "background", json::value_t::boolean, "true or false");
  } else if (e.contains("focus")) {
    member(e, "focus", json::value_t::boolean, "true or false");
  } else if (e.contains("script")) {
    // Only the lines a recorder writes: a recording from elsewhere acts on
    // the game, never writes files (dump, drive-log) or runs frames.
    const std::string& line =
        member(e, "script", json::value_t::string, "a script line").get_ref<const std::string&>();
    std::string error;
    const auto script = Script::parse(line, "script", error);
    if (!script) throw BadLine(error);
    // A text with line breaks could hold several commands, and an empty one none; just the first
    // would be checked below.
    if (script->commands().size() != 1) throw BadLine("a script event is one command");
    if (!Recorder::recordsCommand(script->commands().front().verb))
      throw BadLine("'" + script->commands().front().verb + "' is not a command a recording holds");
  } else if (e.contains("widget")) {
    const std::string kind = member(e, "widget", json::value_t::string, "a widget event").get<std::string>();
    if (kind == "slide") {
      floatMember(e, "value", "a number");
    } else if (kind == "text" || kind == "enter") {
      member(e, "text", json::value_t::string, "a text");
    } else if (kind != "press" && kind != "release" && kind != "lift") {
      throw BadLine("unknown widget event '" + kind + "'");
    }
    // The "scene" and "at" fields are left to findObject(), which checks them when the event is
    // applied.
    member(e, "obj", json::value_t::string, "an object path");
  } else {
    throw BadLine("unknown event " + e.dump());
  }
}

json eventsOf(const json& line) {
  const auto it = line.find("in");
  // A tick line that just changes the frame duration has no "in".
  if (it == line.end()) return json::array();
  if (!it->is_array()) throw BadLine("\"in\" must be a list of events");
  for (const json& e : *it) checkEvent(e);
  return *it;
}

void setPref(Preferences& prefs, const json& entry) {
  const std::string& key = member(entry, "key", json::value_t::string, "a key").get_ref<const std::string&>();
  const std::string& type =
      member(entry, "type", json::value_t::string, "int, float or string").get_ref<const std::string&>();
  // parseLines() has made sure that "value" is there, so at() does not throw.
  const json& value = entry.at("value");
  // A number above the signed 64-bit range would wrap when read as int64: 18446744073709551615
  // becomes -1 and passes the first two limits. The unsigned test catches it.
  if (type == "int" && value.is_number_integer() && value.get<std::int64_t>() >= INT32_MIN &&
      value.get<std::int64_t>() <= INT32_MAX &&
      (!value.is_number_unsigned() || value.get<std::uint64_t>() <= INT32_MAX)) {
    prefs.setInt(key, static_cast<std::int32_t>(value.get<std::int64_t>()));
  } else if (type == "float" && value.is_number()) {
    prefs.setFloat(key, floatMember(entry, "value", "a number"));
  } else if (type == "string" && value.is_string()) {
    prefs.setString(key, value.get<std::string>());
  } else {
    // Also reached for an unknown type name and for an int outside 32 bits.
    throw BadLine("preference '" + key + "': a " + type + " value, not " + value.dump());
  }
}

}  // namespace

std::unique_ptr<Replay> Replay::read(const fs::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read the recording " + file.string();
    return nullptr;
  }
  // Line by line: the file is never held whole.
  std::string buffer;
  // text points into buffer, which the next call overwrites; parseLines() is done with a line
  // before it asks for another.
  auto r = parseLines(
      [&](std::string_view& text) {
        if (!std::getline(in, buffer)) return false;
        text = buffer;
        return true;
      },
      file, error, recording::kMaxEvents);
  // getline() stops in the same way at the end of the file and on a read error. Without this test,
  // a file that broke off between two lines would pass for a shorter recording.
  if (r && in.bad()) {
    error = "cannot read the recording " + file.string();
    return nullptr;
  }
  return r;
}

std::unique_ptr<Replay> Replay::parse(std::string_view all, const fs::path& file, std::string& error,
                                      std::size_t maxEvents) {
  return parseLines(
      [&](std::string_view& text) {
        if (all.empty()) return false;
        // Without a line break left, eol is npos and substr() takes the rest: "a\nb" gives "a",
        // then "b", then the end.
        const std::size_t eol = all.find('\n');
        text = all.substr(0, eol);
        all.remove_prefix(eol == std::string_view::npos ? all.size() : eol + 1);
        return true;
      },
      file, error, maxEvents);
}

std::unique_ptr<Replay> Replay::parseLines(const std::function<bool(std::string_view&)>& nextLine,
                                           const fs::path& file, std::string& error, std::size_t maxEvents) {
  std::unique_ptr<Replay> r(new Replay());
  r->file_ = file;
  int lineNo = 0;
  // Starts below zero so that a first line for tick 0 counts as later.
  long long lastTick = -1;
  std::size_t events = 0;
  bool started = false;
  try {
    std::string_view text;
    while (nextLine(text)) {
      ++lineNo;
      // Blank lines are skipped but counted, which keeps the line numbers in error messages right.
      if (text.empty()) continue;
      if (r->end_) throw BadLine("nothing may follow the end line");
      // The last argument turns off exceptions: a broken line gives a discarded value, which is
      // not an object and fails the next test.
      const json line = json::parse(text.begin(), text.end(), nullptr, false);
      if (!line.is_object()) throw BadLine("not a JSON object");
      // The first line that is not blank has to be the header; the magic and the version are
      // checked before the fields that depend on them.
      if (!started) {
        started = true;
        if (line.value("recording", "") != recording::kMagic) throw BadLine("not a recording of this game");
        const auto version = line.find("version");
        if (version == line.end() || !version->is_number_integer() ||
            version->get<std::int64_t>() != recording::kVersion)
          throw BadLine(fmt::format("a recording of version {}, this game plays version {}",
                                    version == line.end() ? "none" : version->dump(), recording::kVersion));
        r->scene_ = member(line, "scene", json::value_t::string, "a scene name").get<std::string>();
        r->frameTime_ = member(line, "frameTime", json::value_t::number_float, "seconds").get<double>();
        if (!(r->frameTime_ > 0 && r->frameTime_ <= 10)) throw BadLine("a frame time of up to 10 seconds");
        // Zero or a negative step is accepted here; play() then keeps the engine's own.
        r->fixedStep_ = floatMember(line, "fixedStep", "seconds");
        r->culture_ = member(line, "culture", json::value_t::string, "a culture name").get<std::string>();
        const json& seeds = member(line, "seeds", json::value_t::object, "the seeds");
        const long long seed = tickNumber(seeds, "ads");
        if (seed > std::numeric_limits<unsigned>::max()) throw BadLine("the ads seed is a 32-bit number");
        r->adsSeed_ = static_cast<unsigned>(seed);
        r->settings_ = member(line, "settings", json::value_t::object, "the build settings");
        // Texts only, as applySettings() reads each value as a string without a check.
        for (const auto& [key, value] : r->settings_.items())
          if (!value.is_string()) throw BadLine("build setting '" + key + "' must be a text");
        r->prefs_ = member(line, "prefs", json::value_t::array, "the saved game's keys");
        for (const json& p : r->prefs_)
          if (!p.is_object() || !p.contains("value")) throw BadLine("a saved key must be {key, type, value}");
        continue;
      }
      Tick t;
      t.line = lineNo;
      if (line.contains("end")) {
        t.tick = tickNumber(line, "end");
        t.events = eventsOf(line);
        // The end line's events count towards the limit too: with a limit of 10 and 8 events in
        // the ticks, it may hold 2.
        if (events + t.events.size() > maxEvents)
          throw BadLine(fmt::format("a recording may hold at most {} input events", maxEvents));
        r->quit_ = member(line, "quit", json::value_t::boolean, "true or false").get<bool>();
        r->stateHash_ = member(line, "stateHash", json::value_t::string, "the state hash").get<std::string>();
        if (t.tick < lastTick) throw BadLine("the end comes before the last tick");
        r->end_ = std::move(t);
        continue;
      }
      t.tick = tickNumber(line, "tick");
      // Strictly rising, since the events of one tick share a line. The end line may repeat the
      // last tick's number.
      if (t.tick <= lastTick) throw BadLine("ticks must come in order");
      lastTick = t.tick;
      if (line.contains("dt")) {
        t.dt = member(line, "dt", json::value_t::number_float, "seconds").get<double>();
        if (!(*t.dt >= 0 && *t.dt <= 10)) throw BadLine("a frame of 0 to 10 seconds");
      }
      t.events = eventsOf(line);
      events += t.events.size();
      if (events > maxEvents)
        throw BadLine(
            fmt::format("a recording may hold at most {} input events (it is read whole before "
                        "it plays)",
                        maxEvents));
      r->ticks_.push_back(std::move(t));
    }
    // A missing header is an error, a missing end line is not: the ticks of a session that broke
    // off can still be played, and check() reports the missing end.
    if (!started) throw BadLine("the recording is empty");
  } catch (const std::exception& e) {
    error = fmt::format("{}:{}: {}", file.string(), lineNo, e.what());
    return nullptr;
  }
  return r;
}

Replay::~Replay() {
  // tempDir_ is set only when prepare() made the folder, so a data folder given by the user is not
  // deleted.
  if (tempDir_.empty()) return;
  std::error_code ec;
  // The form with an error code does not throw for a failed removal, which in a destructor would
  // end the program.
  fs::remove_all(tempDir_, ec);
}

bool Replay::prepare(RunnerOptions& options, bool dataDirGiven, std::string& error) {
  // These four options come from the recording or from replaying itself and replace what the
  // caller had set.
  options.headless = true;
  options.scene = scene_;
  options.frameTime = frameTime_;
  options.culture = culture_;
  if (dataDirGiven) return true;
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "boleia-replay-XXXXXX").string();
  // mkdtemp() creates the folder and writes its name over the X's in place, so it needs the
  // string's own buffer; tempDir_ takes the finished name below.
  if (ec || !::mkdtemp(pattern.data())) {
    error = "cannot make a temporary data folder for the replay";
    return false;
  }
  tempDir_ = pattern;
  options.dataDir = tempDir_;
  return true;
}

void Replay::applySettings(BuildSettings& settings, Log& log) const {
  BuildSettings recorded;
  // Filled from an empty set, so a setting that the recording lacks is gone afterwards and not
  // kept from this build.
  for (const auto& [key, value] : settings_.items()) recorded.set(key, value.get<std::string>());
  if (recorded.values() != settings.values())
    log.warn("the build settings differ from the recording's; the replay uses the recording's");
  settings = std::move(recorded);
}

bool Replay::seedStore(Preferences& prefs, const fs::path& dataDir, std::string& error) const {
  // A key left over from another game could send the replay down a different path, so the store
  // must be empty.
  if (prefs.size() != 0) {
    error = "the data folder " + dataDir.string() +
            " holds a saved game; a replay starts from the recorded one: give a new or empty folder";
    return false;
  }
  try {
    // Entries before a bad one are already in prefs when this fails, so the caller must not go on
    // with the store after false.
    for (const json& entry : prefs_) setPref(prefs, entry);
  } catch (const std::exception& e) {
    error = file_.string() + ":1: " + e.what();
    return false;
  }
  // The saved game is on disk, as it was when the session was recorded.
  prefs.save();
  return true;
}

void Replay::apply(Runner& runner, const Tick& tick) {
  Engine& e = runner.engine();
  for (const json& ev : tick.events) {
    if (ev.contains("key")) {
      // keyFromName() found this name in checkEvent(), so there is a value to take; the same holds
      // for pad buttons and axes below.
      const Key key = *keyFromName(ev["key"].get<std::string>());
      if (ev["down"].get<bool>())
        e.input().press(key);
      else
        e.input().release(key);
    } else if (ev.contains("pad")) {
      const PadButton button = *padButtonFromName(ev["pad"].get<std::string>());
      if (ev["down"].get<bool>())
        e.input().pressPad(button);
      else
        e.input().releasePad(button);
    } else if (ev.contains("axis")) {
      e.input().setAxis(*recording::axisFromName(ev["axis"].get<std::string>()),
                        static_cast<float>(ev["value"].get<double>()));
    } else if (ev.contains("background")) {
      e.setBackground(ev["background"].get<bool>());
    } else if (ev.contains("focus")) {
      e.setFocus(ev["focus"].get<bool>());
    } else if (ev.contains("script")) {
      std::string error;
      const std::string where = fmt::format("{}:{}", file_.string(), tick.line);
      auto script = Script::parse(ev["script"].get<std::string>(), where, error);
      if (!script) throw std::runtime_error(error);
      // The command runs to its end here, before the next event of the tick. The file and line in
      // `where` let its errors point into the recording.
      ScriptPlayer player(runner, *script);
      if (!player.play(error)) throw std::runtime_error(error);
    } else {
      std::string why;
      // Looked up just before use, since an earlier event of the same tick may have loaded a scene
      // or moved objects.
      GameObject* o = recording::findObject(e, ev, why);
      if (!o) throw std::runtime_error(why);
      const std::string kind = ev["widget"].get<std::string>();
      if (kind == "press") {
        pressWidget(*o);
      } else if (kind == "release") {
        releaseWidget(*o);
      } else if (kind == "lift") {
        liftWidget(*o);
      } else if (kind == "slide") {
        Slider* s = o->getComponent<Slider>();
        if (!s) throw std::runtime_error("'" + o->path() + "' has no Slider");
        s->slide(static_cast<float>(ev["value"].get<double>()));
      } else {
        // What is left is "text" or "enter", as checkEvent() refuses other kinds.
        InputField* f = o->getComponent<InputField>();
        if (!f) throw std::runtime_error("'" + o->path() + "' has no InputField");
        if (kind == "enter")
          f->enterText(ev["text"].get<std::string>());
        else
          f->setText(ev["text"].get<std::string>());
      }
    }
  }
}

bool Replay::play(Runner& runner, std::string& error) {
  Engine& e = runner.engine();
  // The number of physics steps in a frame depends on this, so a different step would lead to
  // another state even with equal input.
  if (fixedStep_ > 0 && e.time().fixedDeltaTime() != fixedStep_) {
    e.log().warn("the physics step is {:g} s, the recording's {:g} s; the replay uses the recording's",
                 e.time().fixedDeltaTime(), fixedStep_);
    e.time().setFixedDeltaTime(fixedStep_);
  }
  // Holds until the first "dt"; the recorder writes one with its first frame.
  double dt = frameTime_;
  long long frames = 0;
  // Brings the game to the point where t was recorded: runs frames until t.tick of them are done,
  // applies the events, then takes over the new duration. With a line for tick 0 and one for tick
  // 5, the first is applied before any frame and the second after five frames, so that it acts on
  // the sixth.
  auto runTo = [&](const Tick& t) {
    while (frames < t.tick) {
      // Asked before each frame still owed, so a game that stops right at the recorded tick is no
      // error.
      if (runner.stopRequested())
        throw std::runtime_error(fmt::format("the session ended after {} ticks; the recording goes on to {}",
                                             frames, end_ ? end_->tick : t.tick));
      e.frame(dt);
      ++frames;
    }
    try {
      apply(runner, t);
    } catch (const std::exception& ex) {
      // Events were checked when read, so a failure here usually means that the game is in another
      // state than when it was recorded; the message names the line and tick where that showed.
      throw std::runtime_error(fmt::format("{}:{}: tick {}: {}: the replay went another way", file_.string(),
                                           t.line, t.tick, ex.what()));
    }
    // After the events and not before: the new duration belongs to the next frame.
    if (t.dt) dt = *t.dt;
  };
  try {
    for (const Tick& t : ticks_) runTo(t);
    // The frames after the last tick line had nothing new to record; this runs them, then applies
    // what came in after the last one.
    if (end_) runTo(*end_);
  } catch (const std::exception& ex) {
    error = ex.what();
    return false;
  }
  // The recorded session was quitting, but no replayed event has asked for it here, so the game is
  // told now and ends in the same way.
  if (quit_ && !e.quitRequested()) e.app().quit();
  return true;
}

bool Replay::check(const std::string& stateHash, Log& log) const {
  // Printed whatever the outcome, so a script can read the hash even when the comparison fails;
  // the flush puts it out before the log lines that follow.
  std::printf("stateHash %s\n", stateHash.c_str());
  std::fflush(stdout);
  // Without an end line stateHash_ was not filled in, so comparing would report a different state
  // where there is nothing to compare with.
  if (!end_) {
    log.error("the recording {} has no end (the session did not finish): no state hash to compare",
              file_.string());
    return false;
  }
  if (stateHash != stateHash_) {
    log.error("the replay ended in another state than the recording: stateHash {}, recorded {}", stateHash,
              stateHash_);
    return false;
  }
  log.info("the replay ended in the recorded state (stateHash {})", stateHash);
  return true;
}

}  // namespace boleia
