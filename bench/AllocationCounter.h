#pragma once
#include <cstdint>

// Counts the allocations made through operator new in the benchmark binary, so that a benchmark
// can report how many of them its loop makes.
namespace bench {
uint64_t allocationCount();
}
