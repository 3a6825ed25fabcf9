#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/math/ExactMath.h"
#include "engine/util/Random.h"

// What the game pays for math that replays to the bit: the engine's sin and atan2 beside the C
// library's, over the arguments the game gives them (angles of a few turns, points of any quadrant).
namespace {

struct ExactSin {
    float operator()(float x) const { return engine::exact::sin(x); }
};
struct LibrarySin {
    float operator()(float x) const { return std::sin(x); }
};
struct ExactAtan2 {
    float operator()(float y, float x) const { return engine::exact::atan2(y, x); }
};
struct LibraryAtan2 {
    float operator()(float y, float x) const { return std::atan2(y, x); }
};

std::vector<float> arguments(float low, float high) {
    engine::Random::shared().seed(11);
    std::vector<float> xs(1024);
    for (float& x : xs) x = engine::Random::shared().range(low, high);
    return xs;
}

template <class Sin>
void BM_Sin(benchmark::State& state) {
    const std::vector<float> xs = arguments(-20, 20);
    const Sin sin;
    for (auto _ : state)
        for (float x : xs) benchmark::DoNotOptimize(sin(x));
    state.SetItemsProcessed(int64_t(state.iterations() * xs.size()));
}
BENCHMARK_TEMPLATE(BM_Sin, ExactSin);
BENCHMARK_TEMPLATE(BM_Sin, LibrarySin);

// Beyond 2^25 the engine multiplies out the bits of 2/pi: rare in the game, but its cost known.
template <class Sin>
void BM_SinOfHugeAngles(benchmark::State& state) {
    const std::vector<float> xs = arguments(1e26f, 1e36f);
    const Sin sin;
    for (auto _ : state)
        for (float x : xs) benchmark::DoNotOptimize(sin(x));
    state.SetItemsProcessed(int64_t(state.iterations() * xs.size()));
}
BENCHMARK_TEMPLATE(BM_SinOfHugeAngles, ExactSin);
BENCHMARK_TEMPLATE(BM_SinOfHugeAngles, LibrarySin);

template <class Atan2>
void BM_Atan2(benchmark::State& state) {
    const std::vector<float> points = arguments(-3, 3);  // y, x, y, x, ...
    const Atan2 atan2;
    for (auto _ : state)
        for (size_t i = 0; i < points.size(); i += 2)
            benchmark::DoNotOptimize(atan2(points[i], points[i + 1]));
    state.SetItemsProcessed(int64_t(state.iterations() * points.size() / 2));
}
BENCHMARK_TEMPLATE(BM_Atan2, ExactAtan2);
BENCHMARK_TEMPLATE(BM_Atan2, LibraryAtan2);

}  // namespace
