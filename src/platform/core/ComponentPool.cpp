/*
 * Hands out component memory from per-size free lists backed by 64 KiB slabs. A request reuses the
 * most recently freed cell of its size class, or else cuts the next cell from the current slab.
 * Freeing has only the size to find the class again, so it must be given the size used to
 * allocate.
 */
#include "platform/core/ComponentPool.hpp"

#include <array>
#include <mutex>
#include <new>

namespace boleia::detail {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooling = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif
#else
constexpr bool kPooling = true;
#endif

constexpr std::size_t kGrain = 16;  // size step and alignment
constexpr std::size_t kClasses = kMaxPooled / kGrain;
constexpr std::size_t kSlabBytes = 64 * 1024;

// The link is written into the freed cell itself, so the free list needs no memory of its own.
struct FreeCell {
  FreeCell* next;
};

class Pool {
 public:
  void* take(std::size_t size) {
    // Rounds up to a multiple of 16, counted from 0: 40 bytes gives 55 / 16 - 1 = 2, the class of
    // 48-byte cells.
    const std::size_t k = (size + kGrain - 1) / kGrain - 1;
    std::lock_guard lock(mutex_);
    SizeClass& c = classes_[k];
    if (c.free) {
      FreeCell* cell = c.free;
      c.free = cell->next;
      return cell;
    }
    const std::size_t cellBytes = (k + 1) * kGrain;
    // A tail too short for one cell is left unused: 48-byte cells fill 65520 of 65536 bytes.
    if (c.left < cellBytes) {
      c.next = static_cast<char*>(::operator new (kSlabBytes, std::align_val_t{kGrain}));
      c.left = kSlabBytes;
    }
    void* cell = c.next;
    c.next += cellBytes;
    c.left -= cellBytes;
    return cell;
  }

  void give(void* memory, std::size_t size) noexcept {
    const std::size_t k = (size + kGrain - 1) / kGrain - 1;
    std::lock_guard lock(mutex_);
    auto* cell = static_cast<FreeCell*>(memory);
    cell->next = classes_[k].free;
    classes_[k].free = cell;
  }

 private:
  struct SizeClass {
    FreeCell* free = nullptr;
    char* next = nullptr;
    std::size_t left = 0;
  };
  std::mutex mutex_;
  std::array<SizeClass, kClasses> classes_{};
};

// Never destroyed: components of engines that outlive static destruction
// still free into it.
Pool& pool() {
  static Pool* instance = new Pool;
  return *instance;
}

}  // namespace

void* allocateComponent(std::size_t size) {
  if (!kPooling || size == 0 || size > kMaxPooled) return ::operator new (size, std::align_val_t{kGrain});
  return pool().take(size);
}

void freeComponent(void* memory, std::size_t size) noexcept {
  if (!memory) return;
  // Must be the same test as in allocateComponent, or memory would go back to the wrong allocator.
  if (!kPooling || size == 0 || size > kMaxPooled) {
    ::operator delete (memory, std::align_val_t{kGrain});
    return;
  }
  pool().give(memory, size);
}

}  // namespace boleia::detail
