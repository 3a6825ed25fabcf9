/*
 * Times tower building and ticking on the shipped content, each benchmark working in its own
 * TowerSandbox except the report one, which calls TowerReport directly. The sandbox benchmarks
 * first seed the shared random generator, then start level-60 towers and grow or step them inside
 * the timed loop. Removing a used-up tower is done with the timer paused, so the figures cover
 * only the work named.
 */
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/core/SmallPool.h"

#include "content/ContentLoader.h"
#include "content/TowerReport.h"
#include "content/TowerSandbox.h"
#include "engine/util/Random.h"
#include "game/flow/GameState.h"
#include "game/levels/StageInit.h"
#include "game/tower/CPieceGroup.h"
#include "game/tower/CStage.h"

namespace {

const ContentData& content() {
    static const ContentData data = ContentLoader::loadFile(ContentLoader::defaultPath());
    return data;
}

// One generated floor of a level-60 tower, built and later removed with its tower.
void BM_BuildOneFloor(benchmark::State& state) {
    engine::Random::shared().seed(1);
    TowerSandbox sandbox(content());
    CStage* stage = sandbox.startTower(60, false);
    int built = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        // The tower is replaced before a request could reach the top: with maxFloor at 101 it
        // restarts once the level is 99, so the largest request is 98 + 2 = 100. The stage pointer
        // must be renewed too, as the old one belongs to the destroyed object.
        if (stage->getCreateFloorLevel() >= GameState::maxFloor - 2) {
            state.PauseTiming();
            sandbox.world.destroy(&stage->gameObject());
            stage = sandbox.startTower(60, false);
            state.ResumeTiming();
        }
        // Read on both sides of expandLevel alone, so the allocations of a restarted tower stay
        // out of the average.
        uint64_t before = bench::allocationCount();
        stage->expandLevel(stage->getCreateFloorLevel() + 2);
        allocations += bench::allocationCount() - before;
        ++built;
    }
    state.SetItemsProcessed(built);
    state.counters["allocs"] = benchmark::Counter(double(allocations) / built);
    state.counters["poolKiB"] = double(engine::small_pool::reservedBytes()) / 1024;
}
BENCHMARK(BM_BuildOneFloor)->Unit(benchmark::kNanosecond);

// A whole 101-floor tower of level 60, from the clone of the template to the target floor.
void BM_BuildWholeTowerLevel60(benchmark::State& state) {
    engine::Random::shared().seed(2);
    TowerSandbox sandbox(content());
    for (auto _ : state) {
        CStage* stage = sandbox.startTower(60, false);
        stage->expandLevel(GameState::maxFloor);
        benchmark::DoNotOptimize(stage->groups.size());
        state.PauseTiming();
        sandbox.world.destroy(&stage->gameObject());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildWholeTowerLevel60)->Unit(benchmark::kMicrosecond);

// One frame of a live tower: ten floors, every one with moving pieces, ticked by the world.
void BM_LiveTowerFrame(benchmark::State& state) {
    engine::Random::shared().seed(3);
    TowerSandbox sandbox(content());
    CStage* stage = sandbox.startTower(60, false);
    int moving = 0;
    for (const auto& g : stage->groups) {
        if (g->level == 0) continue;
        // A floor without rotating pieces gets four more, in slots 0, 3, 6 and 9.
        if (g->rotatePieces.empty()) {
            CPieceGroup::Slots slots(12);
            for (int i = 0; i < 12; i += 3) {
                auto& p = slots[size_t(i)].emplace();
                p.ptype = CPiece::SAFE;
                p.ctl = StageInit::createRandomRotateCtl(60);
            }
            g->addFloor(slots);
        }
        moving += int(g->rotatePieces.size());
    }
    // This flag is static and outlives a benchmark, so it is set here whatever ran before.
    GameState::finished = false;
    for (auto _ : state) sandbox.world.step(1 / 60.f);
    state.counters["moving"] = moving;
}
BENCHMARK(BM_LiveTowerFrame)->Unit(benchmark::kNanosecond);

void BM_TowerReportLevel60(benchmark::State& state) {
    TowerReport::Request request;
    request.level = 60;
    request.seed = 1;
    for (auto _ : state) benchmark::DoNotOptimize(TowerReport::build(content(), request));
}
BENCHMARK(BM_TowerReportLevel60)->Unit(benchmark::kMicrosecond);

}  // namespace
