#pragma once
// Pieces of a scene read off the frame: a worker thread reads a prefab file
// (`<folder>/<name>.json`, one or more objects, prefab instances expanded),
// parses and checks it, and hands the result back as a `PreparedCell`; the
// main thread builds it into the running scene in slices (CellBuild.hpp).
// A large map streams this way, cell by cell, without the frame ever
// waiting on a file or a parser.
//
// Threads: every public call is for the main thread. The worker owns only
// its queue entry while it reads; requests and results cross under one
// mutex, and a result is immutable once handed over. The loader is an
// engine service (`CellLoader::of`); its destructor stops and joins the
// worker, dropping what was still queued.
//
// Determinism: when a result is ready depends on the machine, so callers
// never ask whether it is ready to decide what the game does; they decide
// when they need it (a fixed number of frames after asking) and `take` it
// then, waiting if the worker is late. `stats()` says how often and how
// long the main thread waited; those figures are for benchmarks only.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace boleia {

class Engine;
struct PreparedCell;

class CellLoader {
 public:
  using Ticket = std::uint64_t;  // 0 is no ticket

  struct Stats {
    std::uint64_t requested = 0;
    std::uint64_t read = 0;   // finished by the worker
    std::uint64_t waits = 0;  // takes that found the worker not done yet
    double waitMs = 0;        // their total wall-clock time
    double worstWaitMs = 0;
    double readMs = 0;  // the worker's time reading and checking
  };

  // Prefab names resolve to `<prefabsDir>/<name>.json`.
  explicit CellLoader(std::filesystem::path prefabsDir);
  ~CellLoader();
  CellLoader(const CellLoader&) = delete;
  CellLoader& operator=(const CellLoader&) = delete;

  // The engine's loader, made on first use with the prefabs folder of the
  // assets the scenes come from (assets/prefabs); a test provides its own.
  static CellLoader& of(Engine& engine);

  const std::filesystem::path& folder() const { return folder_; }

  // Queues `name` (a prefab name, with '/' between folders: "Cidade/Celula_0_3")
  // for the worker. Names that climb out of the folder are refused by the
  // worker (the result carries the error).
  Ticket request(std::string_view name);
  // The result, waiting for the worker if it is not done. The ticket is
  // spent; an unknown or spent ticket gives null.
  std::shared_ptr<const PreparedCell> take(Ticket ticket);
  // Forgets a request; a read in progress finishes and is dropped.
  void cancel(Ticket ticket);
  // Reads on this thread, now (the validator, and a piece needed at once
  // that nobody asked for in time).
  std::shared_ptr<const PreparedCell> readNow(std::string_view name) const;

  // Requests not yet taken or cancelled.
  std::size_t outstanding() const;
  Stats stats() const;

 private:
  enum class JobState { Queued, Reading, Done };
  struct Job {
    Ticket ticket = 0;
    std::string name;
    JobState state = JobState::Queued;
    bool cancelled = false;  // being read when cancelled: dropped once read
    std::shared_ptr<const PreparedCell> result;
  };

  void run();

  std::filesystem::path folder_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;  // the worker: a job or the stop
  std::condition_variable done_;  // the main thread: a job finished
  std::deque<Job> jobs_;          // in request order; the worker reads the first queued one
  Ticket next_ = 1;
  bool stop_ = false;
  Stats stats_;
  std::thread worker_;  // last: starts once everything above exists
};

}  // namespace boleia
