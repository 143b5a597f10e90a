#pragma once
// Where components live. The frame loop walks the components in the order
// they were made; taken from slabs by size, components of one kind made one
// after another lie one after another in memory, so the loop streams through
// them instead of missing the cache on every one (a component made with
// plain new lands between its object, its name and its lists).
//
// Sizes up to kMaxPooled bytes come from the pool, larger ones from the
// general heap. Under AddressSanitizer everything comes from the general
// heap, so a component used after it was freed is still caught. The pool is
// shared by every engine and thread-safe; its slabs are kept for reuse.

#include <cstddef>

namespace boleia::detail {

inline constexpr std::size_t kMaxPooled = 512;

void* allocateComponent(std::size_t size);
void freeComponent(void* memory, std::size_t size) noexcept;

}  // namespace boleia::detail
