#pragma once
// A world: the list of components one system serves (the renderers, lights
// and cameras of the render world, the audio sources of the mixer, the
// canvases of the interface, the bodies of the physics world). Components
// join their world in onEnable and leave it in onDisable, so a system walks
// its own list instead of the object tree and never casts.
//
// A component keeps one WorldMember per world it can be in:
//
//   class Light : public Component {
//     void onEnable() override { RenderWorld::of(engine()).lights.join(*this, member_); }
//     void onDisable() override { member_.leave(); }
//     WorldMember<Light> member_;
//   };
//
// While the world steps (inside a StepGuard, or forEach), a component that
// leaves is skipped at once but stays listed, and one that joins is listed
// only, both until the step ends: the list does not move under the step.
// The join and leave handlers run when a change takes effect, outside any
// step, so a system can build or drop its native objects (a physics body)
// there. A member leaves by itself when it is destroyed (no handler runs
// then), and a world that goes first forgets its members.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace boleia {

template <class T>
class World;

template <class T>
class WorldMember {
 public:
  WorldMember() = default;
  ~WorldMember() {
    if (world_) world_->drop(*this);
  }
  WorldMember(const WorldMember&) = delete;
  WorldMember& operator=(const WorldMember&) = delete;

  // Listed in a world (or about to be: a join during a step).
  bool joined() const { return world_ != nullptr; }
  World<T>* world() const { return world_; }
  void leave() {
    if (world_) world_->leave(*this);
  }

 private:
  friend class World<T>;
  World<T>* world_ = nullptr;
  std::uint32_t index_ = 0;
  bool pending_ = false;  // joined during a step, not listed yet
};

template <class T>
class World {
 public:
  using Handler = std::function<void(T&)>;

  World() = default;
  ~World() {
    for (Entry& e : entries_)
      if (e.member) e.member->world_ = nullptr;
    for (Entry& e : joining_)
      if (e.member) e.member->world_ = nullptr;
  }
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Called as a join or leave takes effect (outside steps).
  void onJoin(Handler handler) { onJoin_ = std::move(handler); }
  void onLeave(Handler handler) { onLeave_ = std::move(handler); }

  // `item` joins through its `member` (moving from another world if needed).
  void join(T& item, WorldMember<T>& member) {
    if (member.world_ == this) {
      // Back before the step that it left in ended: it never went.
      if (!member.pending_ && entries_[member.index_].leaving) {
        entries_[member.index_].leaving = false;
        --leavingCount_;
      }
      return;
    }
    member.leave();
    member.world_ = this;
    if (stepping_ > 0) {
      member.pending_ = true;
      member.index_ = static_cast<std::uint32_t>(joining_.size());
      joining_.push_back({&item, &member, false});
      return;
    }
    append(item, member);
    if (onJoin_) onJoin_(item);
  }

  void leave(WorldMember<T>& member) {
    if (member.world_ != this) return;
    if (member.pending_) {
      joining_[member.index_].member = nullptr;  // never listed: nothing to undo
      member.world_ = nullptr;
      member.pending_ = false;
      return;
    }
    Entry& e = entries_[member.index_];
    if (stepping_ > 0) {
      e.leaving = true;
      ++leavingCount_;
      return;
    }
    T* item = e.item;
    bury(member.index_);
    if (onLeave_) onLeave_(*item);
  }

  // Listed and not leaving.
  std::size_t size() const { return entries_.size() - leavingCount_; }
  bool empty() const { return size() == 0; }
  bool stepping() const { return stepping_ > 0; }
  bool contains(const WorldMember<T>& member) const { return member.world_ == this && !member.pending_; }

  // Calls `fn` for every listed member in join order, as a step.
  template <class F>
  void forEach(F&& fn) {
    StepGuard guard(*this);
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i)
      if (!entries_[i].leaving) fn(*entries_[i].item);
  }

  // The i-th listed entry, for index loops inside a StepGuard; null when
  // it is leaving.
  std::size_t slotCount() const { return entries_.size(); }
  T* slot(std::size_t i) const { return entries_[i].leaving ? nullptr : entries_[i].item; }

  // Holds joins and leaves until the outermost guard ends.
  class StepGuard {
   public:
    explicit StepGuard(World& world) : world_(world) { ++world_.stepping_; }
    ~StepGuard() {
      if (--world_.stepping_ == 0) world_.settle();
    }
    StepGuard(const StepGuard&) = delete;
    StepGuard& operator=(const StepGuard&) = delete;

   private:
    World& world_;
  };

 private:
  friend class WorldMember<T>;
  struct Entry {
    T* item;
    WorldMember<T>* member;
    bool leaving;
  };

  void append(T& item, WorldMember<T>& member) {
    member.pending_ = false;
    member.index_ = static_cast<std::uint32_t>(entries_.size());
    entries_.push_back({&item, &member, false});
  }

  // Outside a step: the entry becomes a hole that steps skip, and the list
  // closes up (keeping join order) when the next step ends or once holes
  // are half of it. A scene's thousands of renderers leave in linear time;
  // closing up after each one moved every later entry down, every time.
  void bury(std::uint32_t index) {
    Entry& e = entries_[index];
    if (!e.leaving) ++leavingCount_;
    e.leaving = true;
    e.member->world_ = nullptr;
    e.member->pending_ = false;
    e.member = nullptr;
    e.item = nullptr;
    if (leavingCount_ * 2 > entries_.size()) settle();  // only holes are leaving outside a step
  }

  // After a step: the leaves, then the joins, in the order they were asked.
  void settle() {
    if (leavingCount_ > 0) {
      std::vector<T*> left;
      std::size_t kept = 0;
      for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry e = entries_[i];
        if (e.leaving) {
          if (e.member) e.member->world_ = nullptr;
          if (e.item) left.push_back(e.item);
          continue;
        }
        e.member->index_ = static_cast<std::uint32_t>(kept);
        entries_[kept++] = e;
      }
      entries_.resize(kept);
      leavingCount_ = 0;
      if (onLeave_)
        for (T* item : left) onLeave_(*item);
    }
    while (!joining_.empty()) {
      std::vector<Entry> joining;
      joining.swap(joining_);
      for (Entry& e : joining) {
        if (!e.member) continue;
        append(*e.item, *e.member);
        if (onJoin_) onJoin_(*e.item);
      }
    }
  }

  // A member destroyed while listed: gone at once, no handler.
  void drop(WorldMember<T>& member) {
    if (member.pending_) {
      joining_[member.index_].member = nullptr;
    } else if (stepping_ > 0) {
      // The list stays still under the step; the entry is skipped, then settled.
      Entry& e = entries_[member.index_];
      if (!e.leaving) ++leavingCount_;
      e.leaving = true;
      e.member = nullptr;
      e.item = nullptr;
    } else {
      bury(member.index_);
    }
    member.world_ = nullptr;
  }

  std::vector<Entry> entries_;
  std::vector<Entry> joining_;
  std::size_t leavingCount_ = 0;
  int stepping_ = 0;
  Handler onJoin_;
  Handler onLeave_;
};

}  // namespace boleia
