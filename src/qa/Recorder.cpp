/*
 * Turns a running session into lines of JSON. start() opens the file and collects the header;
 * attach() completes and writes it and makes the recorder the engine's input tap. From then on
 * begin() gathers events in pending_, and frameBegins() writes them out with the number of frames
 * run so far. finish() lets go of the tap, writes the end line and closes the file. Once failed_
 * is set, writeLine() writes nothing more and finish() returns false.
 */
#include "qa/Recorder.hpp"

#include <cerrno>
#include <cstring>

#include "platform/core/Engine.hpp"
#include "platform/format/NumberFormat.hpp"
#include "platform/prefs/Preferences.hpp"
#include "platform/prefs/SqliteBackend.hpp"
#include "qa/Recording.hpp"
#include "qa/RunnerOptions.hpp"
#include "qa/Script.hpp"

namespace boleia {

namespace {

using json = nlohmann::ordered_json;

// Script verbs that are not recorded as written: input (recorded as it
// reaches the engine), frames (recorded as ticks) and outputs, which change
// nothing; so are the checks (expect...).
constexpr std::string_view kNotRecorded[] = {
    "press",  "pointer-down",  "pointer-up", "slider",     "type",        "key",
    "hold",   "release",       "pad",        "pad-hold",   "pad-release", "click",
    "frames", "physics-steps", "seconds",    "screenshot", "drive-log",   "dump"};

json prefsJson(Engine& engine) {
  json prefs = json::array();
  if (Preferences* p = engine.prefsIfAny())
    for (const PrefEntry& e : p->entries())
      prefs.push_back({{"key", e.key},
                       {"type", prefTypeName(prefTypeOf(e.value))},
                       {"value", std::visit([](const auto& v) { return json(v); }, e.value)}});
  return prefs;
}

}  // namespace

namespace {

// The path with every symbolic link on it followed, also a last one that
// points to a file not made yet (opening it for writing would make that file).
std::filesystem::path resolved(std::filesystem::path p) {
  namespace fs = std::filesystem;
  std::error_code ec;
  p = fs::absolute(p, ec);
  // Follows the last link by hand, because weakly_canonical() leaves a link to a missing file as
  // it stands. The limit of 40 ends a circle such as a -> b -> a.
  for (int hops = 0; hops < 40 && fs::is_symlink(p, ec); ++hops) {
    const fs::path to = fs::read_symlink(p, ec);
    if (ec) break;
    // A relative link counts from the folder that holds it, not from the working directory: /d/a
    // -> b gives /d/b.
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  const fs::path out = fs::weakly_canonical(p, ec);
  return ec ? p.lexically_normal() : out;
}

}  // namespace

bool Recorder::targetIsFree(const RunnerOptions& options, std::string& error) {
  namespace fs = std::filesystem;
  if (options.record.empty() || options.dataDir.empty()) return true;
  const fs::path target = resolved(options.record);
  for (const fs::path& file : SqliteBackend::files(options.dataDir)) {
    std::error_code ec;
    bool same = resolved(file) == target;
    // Hard links are two paths to one file, which comparing paths cannot show; equivalent()
    // compares the files themselves and needs them to exist.
    if (!same && fs::exists(target, ec) && fs::exists(file, ec))
      same = fs::equivalent(target, file, ec) && !ec;
    if (!same) continue;
    error = "--record " + options.record.string() + ": that is the saved game's " + file.filename().string() +
            " in " + options.dataDir.string() +
            "; a recording written there would damage the saved game. Record to another file.";
    return false;
  }
  return true;
}

// A verb missing from kNotRecorded counts as recorded, so a new verb that feeds input or only
// writes output belongs in that list. The replay asks this method too and refuses a recording that
// holds a verb it rejects.
bool Recorder::recordsCommand(std::string_view verb) {
  if (verb.starts_with("expect")) return false;
  for (std::string_view v : kNotRecorded)
    if (v == verb) return false;
  return true;
}

std::unique_ptr<Recorder> Recorder::start(Engine& engine, const RunnerOptions& options, unsigned adsSeed,
                                          std::string& error) {
  // Opening with "w" empties an existing file at once, so targetIsFree() has to be asked before
  // this.
  std::FILE* out = std::fopen(options.record.c_str(), "w");
  if (!out) {
    error = "cannot write the recording " + options.record.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  json header = json::object();
  header["recording"] = recording::kMagic;
  header["version"] = recording::kVersion;
  header["scene"] = options.scene;
  header["frameTime"] = options.frameTime;
  const auto* format = engine.services().get<NumberFormatter>();
  // The culture in use goes in where a formatter is registered; the option is the fallback.
  header["culture"] = format ? format->cultureName() : options.culture;
  header["seeds"] = {{"ads", adsSeed}};
  json settings = json::object();
  for (const auto& [key, value] : engine.settings().values()) settings[key] = value;
  header["settings"] = std::move(settings);
  // The saved game as it is before the first scene loads anything.
  header["prefs"] = prefsJson(engine);
  return std::unique_ptr<Recorder>(new Recorder(engine, out, options.record, std::move(header)));
}

Recorder::Recorder(Engine& engine, std::FILE* out, std::filesystem::path file, json header)
    : engine_(engine), out_(out), file_(std::move(file)), header_(std::move(header)) {}

Recorder::~Recorder() {
  // stop() reaches into the engine while attached, so the engine must outlive the recorder.
  // Without finish() the file is closed with no end line, which Replay::check() reports.
  stop();
  if (out_) std::fclose(out_);
}

void Recorder::attach() {
  if (attached_ || !out_) return;
  header_["fixedStep"] = engine_.time().fixedDeltaTime();
  // Bytes that are not valid UTF-8 are replaced; by default dump() would throw on them.
  writeLine(header_.dump(-1, ' ', false, json::error_handler_t::replace));
  // A null header means it has been written; finish() goes by this.
  header_ = nullptr;
  engine_.input().setTap(this);
  attached_ = true;
}

void Recorder::stop() {
  // Another tap set in the meantime is left in place.
  if (attached_ && engine_.input().tap() == this) engine_.input().setTap(nullptr);
  attached_ = false;
}

void Recorder::writeLine(std::string_view text) {
  if (!out_ || failed_) return;
  if (std::fwrite(text.data(), 1, text.size(), out_) != text.size() || std::fputc('\n', out_) == EOF ||
      std::fflush(out_) != 0) {
    failed_ = true;
    engine_.log().error("cannot write the recording {}: {}", file_.string(), std::strerror(errno));
  }
}

// The first frame gets a line because lastDt_ starts at -1. With a steady duration and a key
// pressed after five frames, the file holds a line for tick 0 with "dt", then one for tick 5 with
// "in". The duration is printed with enough digits to read back as the same double.
void Recorder::frameBegins(double unscaledDt) {
  // Most frames bring nothing new: no line, no allocation.
  if (unscaledDt != lastDt_ || !pending_.empty()) {
    line_.clear();
    fmt::format_to(std::back_inserter(line_), R"({{"tick":{})", ticks_);
    if (unscaledDt != lastDt_) fmt::format_to(std::back_inserter(line_), R"(,"dt":{})", unscaledDt);
    if (!pending_.empty()) {
      fmt::format_to(std::back_inserter(line_), R"(,"in":{})",
                     pending_.dump(-1, ' ', false, json::error_handler_t::replace));
      pending_ = json::array();
    }
    line_.push_back('}');
    writeLine(std::string_view(line_.data(), line_.size()));
    lastDt_ = unscaledDt;
  }
  ++ticks_;
}

void Recorder::begin(const InputEvent& event) {
  // depth_ goes up even for events that are left out, so that each end() has its begin() to undo.
  // An event that arrives at depth 1 or more was caused by the one being applied, and one inside a
  // frame by the game; the replay brings both about again.
  if (depth_++ > 0 || engine_.inFrame()) return;
  if (++events_ > eventLimit_) {
    if (!failed_)
      engine_.log().error(
          "the recording {} has reached {} input events, the most a replay plays; it stops "
          "here and cannot be replayed (the session goes on)",
          file_.string(), eventLimit_);
    failed_ = true;
    return;
  }
  pending_.push_back(recording::eventJson(event, place_ ? &*place_ : nullptr));
}

void Recorder::end() {
  if (depth_ > 0) --depth_;
}

void Recorder::pointerAt(const PointerPlace* place) {
  if (place)
    place_ = *place;
  else
    place_.reset();
}

bool Recorder::finish(const std::string& stateHash, bool quit) {
  // Lets go of the tap first, so nothing is added to pending_ while the end line is made.
  stop();
  if (!out_) return false;
  if (!header_.is_null()) {  // the start scene never loaded
    writeLine(header_.dump(-1, ' ', false, json::error_handler_t::replace));
    header_ = nullptr;
  }
  json end = {{"end", ticks_}, {"in", std::move(pending_)}, {"quit", quit}, {"stateHash", stateHash}};
  // The move left pending_ without a defined content, so it is made an empty list again.
  pending_ = json::array();
  writeLine(end.dump(-1, ' ', false, json::error_handler_t::replace));
  const bool closed = std::fclose(out_) == 0;
  out_ = nullptr;
  if (!closed && !failed_) engine_.log().error("cannot write the recording {}", file_.string());
  if (closed && !failed_)
    engine_.log().info("recorded {} ticks to {} (stateHash {})", ticks_, file_.string(), stateHash);
  return closed && !failed_;
}

Recorder::CommandScope::CommandScope(Recorder* recorder, const ScriptCommand& command) {
  // For a verb that is not recorded, recorder_ stays null and depth_ is untouched. The input such
  // a line causes, as with "press", then reaches begin() at depth 0 and is recorded as an event of
  // its own.
  if (!recorder || !recorder->attached_ || !recordsCommand(command.verb)) return;
  recorder_ = recorder;
  recorder_->begin({.kind = InputEvent::Kind::Command, .text = command.source});
}

Recorder::CommandScope::~CommandScope() {
  if (recorder_) recorder_->end();
}

}  // namespace boleia
