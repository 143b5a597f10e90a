/*
 * Runs coroutines in reusable slots and resumes them when their waits fall due. start takes the
 * coroutine handle over and runs its first step; each co_await on a wait then calls suspend, which
 * queues a waiter, and resumeFrame and resumeEndOfFrame drain those queues. A waiter names its
 * slot and generation, and release bumps the generation, so entries left behind by a stopped
 * sequence are skipped without searching the queues.
 */
#include "platform/core/Sequence.hpp"

#include "platform/core/Component.hpp"

namespace boleia {

SequenceScheduler::~SequenceScheduler() {
  stopEverything();
}

SequenceId SequenceScheduler::start(Component& owner, Sequence sequence) {
  Sequence::Handle h = sequence.release();
  if (!h) return {};
  std::uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[slot];
  s.handle = h;
  s.owner = &owner;
  s.running = false;
  s.cancel = false;
  h.promise().scheduler = this;
  h.promise().slot = slot;
  ++owner.liveSequences_;
  ++live_;
  // Taken before the first step, which may finish and release the slot, bumping its generation;
  // the returned id then reads as not running.
  const SequenceId id{slot, s.generation};
  resume(slot);
  return id;
}

void SequenceScheduler::resume(std::uint32_t slot) {
  slots_[slot].running = true;
  Sequence::Handle h = slots_[slot].handle;
  h.resume();
  Slot& s = slots_[slot];  // slots_ may have grown during the step
  s.running = false;
  if (h.promise().error) {
    // release clears the slot's owner and destroys the promise, so the error and the owner are
    // copied out first.
    std::exception_ptr error = h.promise().error;
    Component* owner = s.owner;
    release(slot);
    if (onError_) onError_(*owner, error);
    return;
  }
  if (s.cancel || h.done()) release(slot);
}

void SequenceScheduler::release(std::uint32_t slot) {
  Slot& s = slots_[slot];
  if (!s.handle) return;
  s.handle.destroy();
  s.handle = {};
  if (s.owner) --s.owner->liveSequences_;
  s.owner = nullptr;
  s.cancel = false;
  // With slot 3 at generation 0, an old id {3, 0} no longer matches once the slot is reused at
  // generation 1.
  ++s.generation;
  --live_;
  free_.push_back(slot);
}

void SequenceScheduler::stop(SequenceId id) {
  if (!running(id)) return;
  Slot& s = slots_[id.slot];
  // Destroying a coroutine that isn't suspended is undefined, so one stopped from within its own
  // step is only flagged.
  if (s.running) {
    s.cancel = true;  // released when the current step returns
  } else {
    release(id.slot);
  }
}

bool SequenceScheduler::running(SequenceId id) const {
  return id.valid() && id.slot < slots_.size() && slots_[id.slot].handle &&
         slots_[id.slot].generation == id.generation && !slots_[id.slot].cancel;
}

void SequenceScheduler::stopAll(Component& owner) {
  if (owner.liveSequences_ == 0) return;
  for (std::uint32_t i = 0; i < slots_.size() && owner.liveSequences_ > 0; ++i) {
    Slot& s = slots_[i];
    if (s.handle && s.owner == &owner) {
      if (s.running) {
        s.cancel = true;
      } else {
        release(i);
      }
    }
  }
}

void SequenceScheduler::stopEverything() {
  for (std::uint32_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].handle && !slots_[i].running) release(i);
  nextFrame_.clear();
  timed_.clear();
  endOfFrame_.clear();
}

void SequenceScheduler::suspend(std::uint32_t slot, WaitKind kind, float seconds) {
  const std::uint64_t frame = frame_ ? *frame_ : 0;
  const Waiter w{slot, slots_[slot].generation, frame, 0.0};
  switch (kind) {
    case WaitKind::NextFrame:
      nextFrame_.push_back(w);
      break;
    case WaitKind::EndOfFrame:
      endOfFrame_.push_back(w);
      break;
    case WaitKind::Seconds: {
      Waiter t = w;
      // A 3 s wait begun at game time 10 is due at 13.
      t.until = (time_ ? *time_ : 0.0) + static_cast<double>(seconds);
      timed_.push_back(t);
      break;
    }
  }
}

void SequenceScheduler::resumeFrame() {
  const std::uint64_t frame = frame_ ? *frame_ : 0;
  const double now = time_ ? *time_ : 0.0;

  // Timed waits first, then next-frame waits; a wait begun in this frame
  // is kept for the next one.
  timedSwap_.clear();
  // Resumed steps may push new waits, so the loop walks a swapped-out list while timed_ collects
  // them.
  std::swap(timed_, timedSwap_);
  for (const Waiter& w : timedSwap_) {
    if (!current(w)) continue;
    // A small tolerance keeps sums of frame times (1/60 + 1/60 ...) from
    // missing a wait by one frame.
    if (w.frame < frame && now + 1e-6 >= w.until) {
      resume(w.slot);
    } else {
      timed_.push_back(w);
    }
  }

  nextFrameSwap_.clear();
  std::swap(nextFrame_, nextFrameSwap_);
  for (const Waiter& w : nextFrameSwap_) {
    if (!current(w)) continue;
    if (w.frame < frame) {
      resume(w.slot);
    } else {
      nextFrame_.push_back(w);
    }
  }
}

void SequenceScheduler::resumeEndOfFrame() {
  endOfFrameSwap_.clear();
  std::swap(endOfFrame_, endOfFrameSwap_);
  // No frame check is needed: a new end-of-frame wait lands in the emptied endOfFrame_ and stays
  // there until the next call.
  for (const Waiter& w : endOfFrameSwap_)
    if (current(w)) resume(w.slot);
}

}  // namespace boleia
