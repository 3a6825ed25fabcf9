#include <benchmark/benchmark.h>

#include "content/ContentLoader.h"
#include "tools/BalanceGame.h"
#include "tools/BalancePool.h"

namespace {

const ContentData& balanceContent() {
    static const ContentData data = ContentLoader::loadFile(ContentLoader::defaultPath());
    return data;
}

// One game of the balance report in this process: the tower counted, the level played by the
// built-in player from PLAY to the pass. Its cost times levels times seeds, over the cores, is
// what `corvalin balance` takes.
void BM_BalanceGame(benchmark::State& state) {
    const int level = int(state.range(0));
    uint64_t seed = 1;
    for (auto _ : state) {
        BalanceGame::Outcome o = BalanceGame::play(balanceContent(), level, seed, {});
        benchmark::DoNotOptimize(o);
        seed = seed % 10 + 1;
    }
}
BENCHMARK(BM_BalanceGame)->Arg(5)->Arg(25)->Arg(60)->Unit(benchmark::kMillisecond);

// The same ten games through the pool of child processes, one to eight at once.
void BM_BalancePool(benchmark::State& state) {
    std::vector<BalancePool::Job> jobs;
    for (int level = 21; level <= 30; ++level) jobs.push_back({level, 1});
    for (auto _ : state) {
        auto outcomes = BalancePool::run(jobs, int(state.range(0)), [](const BalancePool::Job& j) {
            return BalanceGame::play(balanceContent(), j.level, j.seed, {});
        });
        benchmark::DoNotOptimize(outcomes);
    }
    state.counters["games/s"] = benchmark::Counter(double(state.iterations() * jobs.size()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BalancePool)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
