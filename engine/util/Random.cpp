#include "engine/util/Random.h"

namespace engine {

Random& Random::shared() {
    static Random instance;
    return instance;
}

Random::Random() { seedFromDevice(); }

void Random::seed(uint64_t seed) { engine_.seed(seed); }

void Random::seedFromDevice() { engine_.seed(deviceSeed()); }

uint64_t Random::deviceSeed() {
    std::random_device device;
    return (uint64_t(device()) << 32) ^ device();
}

uint64_t Random::next() { return engine_(); }

uint64_t Random::peek() const {
    std::mt19937_64 copy = engine_;
    return copy();
}

int Random::range(int low, int highExclusive) {
    if (highExclusive <= low) return low;
    uint64_t span = uint64_t(int64_t(highExclusive) - int64_t(low));
    // Rejection keeps the draw uniform for spans that do not divide 2^64.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t value;
    do {
        value = next();
    } while (value >= limit);
    return int(int64_t(low) + int64_t(value % span));
}

float Random::range(float low, float highInclusive) {
    if (!(highInclusive > low)) return low;
    // 24 random bits over [0, 2^24] inclusive, so both bounds can come up.
    uint64_t bits = next() % ((1ull << 24) + 1);
    float t = float(bits) / float(1 << 24);
    float value = low + (highInclusive - low) * t;
    return value > highInclusive ? highInclusive : value;
}

}  // namespace engine
