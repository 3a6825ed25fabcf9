#pragma once
#include <cstdint>
#include <limits>

namespace engine {

// a + b held at the ends of int32 instead of wrapping: counts the player piles up (diamonds,
// scores) stop at the largest value rather than turning negative.
inline int32_t saturatingAdd(int32_t a, int32_t b) {
    int32_t sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}

}  // namespace engine
