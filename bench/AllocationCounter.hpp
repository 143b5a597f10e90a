#pragma once
// Counts heap allocations made by the whole process (the global operator new
// is replaced in AllocationCounter.cpp), so benchmarks can show that frame
// code allocates nothing.

#include <atomic>
#include <cstdint>

namespace boleia::bench {

std::uint64_t allocationCount();

}  // namespace boleia::bench
