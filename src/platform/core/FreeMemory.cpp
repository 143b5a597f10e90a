#include "platform/core/FreeMemory.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace boleia {

void giveBackFreeMemory() {
#if defined(__GLIBC__)
  // Also releases the free pages inside the heap, not only at its top.
  malloc_trim(0);
#endif
}

}  // namespace boleia
