#pragma once
// The physics world's flat proxy storage: proxies of one kind live in
// fixed blocks of slots that never move (so Bullet's user pointers into a
// proxy stay good while it lives), addressed by a PhysicsHandle. Freeing a
// slot resets its proxy and moves its generation on, so an old handle
// finds nothing; freed slots are handed out again, newest first.
//
// Nothing here knows Bullet; the world keeps its own registration-order
// lists of the live proxies for stepping.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/PhysicsTypes.hpp"

namespace boleia {

template <class P>
class ProxySlots {
 public:
  static constexpr std::uint32_t kBlockSize = 64;

  // A fresh (default) proxy in a free slot, and its handle.
  PhysicsHandle make() {
    std::uint32_t slot = 0;
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
    } else {
      slot = static_cast<std::uint32_t>(slots_.size());
      if (slot % kBlockSize == 0) blocks_.push_back(std::make_unique<Block>());
      slots_.push_back({1, &(*blocks_.back())[slot % kBlockSize]});
    }
    ++live_;
    return {slot, slots_[slot].generation};
  }

  // The proxy a handle names, or null when the handle is empty or stale.
  P* get(PhysicsHandle h) const {
    if (h.slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[h.slot];
    return s.generation == h.generation ? s.item : nullptr;  // slots never hold generation 0
  }
  bool live(PhysicsHandle h) const { return get(h) != nullptr; }

  // Ends the proxy a live handle names: its slot is reset and free again.
  void release(PhysicsHandle h) {
    P* item = get(h);
    if (!item) return;
    *item = P{};
    std::uint32_t& g = slots_[h.slot].generation;
    g = g + 1 == 0 ? 1 : g + 1;
    free_.push_back(h.slot);
    --live_;
  }

  std::size_t liveCount() const { return live_; }
  std::size_t slotCount() const { return slots_.size(); }

 private:
  using Block = std::array<P, kBlockSize>;
  struct Slot {
    std::uint32_t generation = 0;
    P* item = nullptr;  // in its block, for good
  };

  std::vector<std::unique_ptr<Block>> blocks_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::size_t live_ = 0;
};

}  // namespace boleia
