// Counts every heap allocation of the benchmark program, so a benchmark can show how many its
// timed loop made (the render paths must show 0). Replaces the global operator new: include it
// in exactly one file of a benchmark program.
#pragma once
#include <atomic>
#include <cstdlib>
#include <new>

static std::atomic<long> allocations{0};

// The counting allocator pairs malloc with free on purpose; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
