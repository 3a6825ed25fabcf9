#include <benchmark/benchmark.h>

#include "audio/ClipSynth.h"

namespace {

// The clips are made when the sound device opens, before the first frame: their cost is start-up.
void BM_SynthesiseEffects(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(audio::ClipSynth::makeAll());
}
BENCHMARK(BM_SynthesiseEffects)->Unit(benchmark::kMillisecond);

void BM_SynthesiseMusic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(audio::ClipSynth::makeLoop("bg"));
}
BENCHMARK(BM_SynthesiseMusic)->Unit(benchmark::kMillisecond);

}  // namespace
