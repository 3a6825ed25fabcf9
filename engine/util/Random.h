#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The one shared random source. The game never seeds it, so every play differs; tests and
// --seed do. Integer draws exclude the upper bound, float draws include both bounds, and an
// empty or inverted range returns its lower bound.
class Random {
public:
    static Random& shared();

    void seed(uint64_t seed);
    void seedFromDevice();
    // A seed from the device's randomness, for a run that keeps the seed it was given.
    static uint64_t deviceSeed();

    // The next raw draw, without taking it: a digest of where the source stands.
    uint64_t peek() const;

    int range(int low, int highExclusive);
    float range(float low, float highInclusive);

private:
    Random();
    uint64_t next();
    std::mt19937_64 engine_;
};

}  // namespace engine
