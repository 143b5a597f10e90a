#include "platform/scene/CellLoader.hpp"

#include <algorithm>
#include <chrono>

#include "platform/core/Engine.hpp"
#include "platform/scene/FileSceneSource.hpp"
#include "platform/scene/PreparedCell.hpp"

namespace boleia {

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// "Cidade/Celula_0_3": folders and a file name, none of them empty, "." or
// "..", no backslash.
bool validName(std::string_view name) {
  if (name.empty() || name.find('\\') != std::string_view::npos) return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t slash = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = slash + 1;
  }
  return true;
}

}  // namespace

PreparedCell PreparedCell::read(const std::filesystem::path& folder, std::string_view name) {
  PreparedCell out;
  out.name = std::string(name);
  const std::filesystem::path file = folder / (out.name + ".json");
  if (!validName(name)) {
    out.errors.add(file.string(), {}, "not a prefab name: '" + out.name + "'");
    return out;
  }
  const PrefabSource prefabs{folder};
  auto doc = SceneDocument::readFile(file, out.errors, &prefabs);
  if (!doc) return out;
  out.doc = std::move(*doc);
  out.index = SceneCheck::run(out.doc, out.errors);
  out.ok = out.errors.empty();
  return out;
}

CellLoader::CellLoader(std::filesystem::path prefabsDir)
    : folder_(std::move(prefabsDir)), worker_([this] { run(); }) {}

CellLoader::~CellLoader() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

CellLoader& CellLoader::of(Engine& engine) {
  if (CellLoader* loader = engine.services().get<CellLoader>()) return *loader;
  std::filesystem::path folder = "prefabs";
  if (const auto* files = dynamic_cast<const FileSceneSource*>(engine.sceneSource()))
    folder = files->assetsDir() / "prefabs";
  return engine.services().provide(std::make_shared<CellLoader>(folder));
}

CellLoader::Ticket CellLoader::request(std::string_view name) {
  Ticket ticket = 0;
  {
    std::lock_guard lock(mutex_);
    ticket = next_++;
    Job& job = jobs_.emplace_back();
    job.ticket = ticket;
    job.name = std::string(name);
    ++stats_.requested;
  }
  wake_.notify_one();
  return ticket;
}

std::shared_ptr<const PreparedCell> CellLoader::take(Ticket ticket) {
  std::unique_lock lock(mutex_);
  const auto find = [&] {
    return std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.ticket == ticket; });
  };
  auto it = find();
  if (it == jobs_.end() || it->cancelled) return nullptr;
  if (it->state != JobState::Done) {
    const auto t0 = Clock::now();
    done_.wait(lock, [&] {
      it = find();
      return it == jobs_.end() || it->state == JobState::Done;
    });
    const double ms = msSince(t0);
    ++stats_.waits;
    stats_.waitMs += ms;
    stats_.worstWaitMs = std::max(stats_.worstWaitMs, ms);
    if (it == jobs_.end()) return nullptr;
  }
  std::shared_ptr<const PreparedCell> result = std::move(it->result);
  jobs_.erase(it);
  return result;
}

void CellLoader::cancel(Ticket ticket) {
  std::lock_guard lock(mutex_);
  auto it = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.ticket == ticket; });
  if (it == jobs_.end()) return;
  if (it->state == JobState::Reading) {
    it->cancelled = true;
  } else {
    jobs_.erase(it);
  }
}

std::shared_ptr<const PreparedCell> CellLoader::readNow(std::string_view name) const {
  return std::make_shared<const PreparedCell>(PreparedCell::read(folder_, name));
}

std::size_t CellLoader::outstanding() const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(
      std::count_if(jobs_.begin(), jobs_.end(), [](const Job& j) { return !j.cancelled; }));
}

CellLoader::Stats CellLoader::stats() const {
  std::lock_guard lock(mutex_);
  return stats_;
}

void CellLoader::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    auto queued = jobs_.end();
    wake_.wait(lock, [&] {
      queued =
          std::find_if(jobs_.begin(), jobs_.end(), [](const Job& j) { return j.state == JobState::Queued; });
      return stop_ || queued != jobs_.end();
    });
    if (stop_) return;
    queued->state = JobState::Reading;
    const Ticket ticket = queued->ticket;
    const std::string name = queued->name;
    lock.unlock();
    const auto t0 = Clock::now();
    auto result = std::make_shared<const PreparedCell>(PreparedCell::read(folder_, name));
    const double ms = msSince(t0);
    lock.lock();
    stats_.readMs += ms;
    ++stats_.read;
    // The main thread may have erased other jobs meanwhile: find it again.
    auto it = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.ticket == ticket; });
    if (it != jobs_.end()) {
      if (it->cancelled) {
        jobs_.erase(it);
      } else {
        it->result = std::move(result);
        it->state = JobState::Done;
      }
    }
    done_.notify_all();
  }
}

}  // namespace boleia
