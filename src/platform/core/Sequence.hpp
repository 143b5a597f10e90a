#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//
//   Sequence FakeLoad::show() {
//     CanvasLoad->setActive(true);
//     co_await wait::seconds(3.f);   // scaled game time: stands still at time scale 0
//     CanvasLoad->setActive(false);
//   }
//   ... startSequence(show());
//
// The first step runs inside startSequence. A sequence ends when it returns,
// when its owner stops it, or when the owner's object is deactivated or
// destroyed. Next-frame waits resume after the every-frame hooks of the next
// frame; end-of-frame waits after the after-every-frame hooks of this frame.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace boleia {

class Component;
class SequenceScheduler;

struct SequenceId {
  std::uint32_t slot = UINT32_MAX;
  std::uint32_t generation = 0;
  bool valid() const { return slot != UINT32_MAX; }
};

class Sequence {
 public:
  struct promise_type {
    SequenceScheduler* scheduler = nullptr;
    std::uint32_t slot = 0;
    std::exception_ptr error;

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Sequence() {
    if (handle_) handle_.destroy();
  }
  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Sequence(Handle h) : handle_(h) {}
  Handle handle_;
};

enum class WaitKind : std::uint8_t { Seconds, NextFrame, EndOfFrame };

class SequenceScheduler {
 public:
  SequenceScheduler() = default;
  ~SequenceScheduler();
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;

  // Engine side.
  void setClock(const double* scaledTime, const std::uint64_t* frame) {
    time_ = scaledTime;
    frame_ = frame;
  }
  SequenceId start(Component& owner, Sequence sequence);
  void stop(SequenceId id);
  void stopAll(Component& owner);
  bool running(SequenceId id) const;
  // After the every-frame hooks: timed and next-frame waits that are due.
  void resumeFrame();
  // After the after-every-frame hooks.
  void resumeEndOfFrame();
  std::size_t liveCount() const { return live_; }
  void stopEverything();
  // Called when a step throws; the sequence then ends.
  void setErrorHandler(std::function<void(Component&, std::exception_ptr)> handler) {
    onError_ = std::move(handler);
  }

  // Awaiter side.
  void suspend(std::uint32_t slot, WaitKind kind, float seconds);

 private:
  struct Slot {
    Sequence::Handle handle;
    Component* owner = nullptr;
    std::uint32_t generation = 0;
    bool running = false;  // inside resume()
    bool cancel = false;   // stop asked while running
  };
  struct Waiter {
    std::uint32_t slot;
    std::uint32_t generation;
    std::uint64_t frame;  // frame the wait began in
    double until;         // for timed waits
  };

  void resume(std::uint32_t slot);
  void release(std::uint32_t slot);
  bool current(const Waiter& w) const {
    return slots_[w.slot].handle && slots_[w.slot].generation == w.generation;
  }

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::vector<Waiter> nextFrame_, nextFrameSwap_;
  std::vector<Waiter> timed_, timedSwap_;
  std::vector<Waiter> endOfFrame_, endOfFrameSwap_;
  const double* time_ = nullptr;
  const std::uint64_t* frame_ = nullptr;
  std::size_t live_ = 0;
  std::function<void(Component&, std::exception_ptr)> onError_;
};

namespace wait {

template <WaitKind K>
struct Awaiter {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const {
    h.promise().scheduler->suspend(h.promise().slot, K, seconds);
  }
  void await_resume() const noexcept {}
};

// Seconds of scaled game time.
inline Awaiter<WaitKind::Seconds> seconds(float s) {
  return {s};
}
inline Awaiter<WaitKind::NextFrame> nextFrame() {
  return {};
}
inline Awaiter<WaitKind::EndOfFrame> endOfFrame() {
  return {};
}

}  // namespace wait

}  // namespace boleia
