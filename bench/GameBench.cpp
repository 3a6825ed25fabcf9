#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "content/ContentLoader.h"
#include "engine/core/World.h"
#include "game/flow/GameState.h"
#include "game/screens/GameUI.h"
#include "session/AutoPlayer.h"
#include "session/GameSession.h"
#include "session/HeadlessRunner.h"

namespace {

const ContentData& content() {
    static const ContentData data = ContentLoader::loadFile(ContentLoader::defaultPath());
    return data;
}

// One frame of the whole game in play: contacts, tower, ball, screens, with the built-in player
// steering, as a person's game runs.
void BM_GameFramePlaying(benchmark::State& state) {
    // A fresh game every 6000 frames (about the first ten levels), so that the figure does not
    // drift with how far the player got in however many iterations the run takes.
    constexpr int64_t kFramesPerGame = 6000;
    GameSession::Options options;
    options.seed = 1;
    auto session = std::make_unique<GameSession>(content(), options);
    auto player = std::make_unique<AutoPlayer>(*session);
    int64_t frames = 0;
    for (auto _ : state) {
        if (frames > 0 && frames % kFramesPerGame == 0) {
            state.PauseTiming();
            player.reset();
            session.reset();
            session = std::make_unique<GameSession>(content(), options);
            player = std::make_unique<AutoPlayer>(*session);
            state.ResumeTiming();
        }
        player->beforeFrame();
        session->world().step(engine::World::kFixedStep);
        ++frames;
    }
    state.counters["fps"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    state.counters["xRealTime"] =
        benchmark::Counter(double(frames) * engine::World::kFixedStep, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GameFramePlaying)->Unit(benchmark::kMicrosecond);

// A whole level, menu to pass, played by the built-in player.
void BM_WholeLevelByTheBuiltInPlayer(benchmark::State& state) {
    int64_t frames = 0;
    for (auto _ : state) {
        GameSession::Options options;
        options.seed = 3;
        GameSession session(content(), options);
        std::ostringstream quiet;
        HeadlessRunner runner(session, true, {1, 100000}, quiet);
        frames += runner.run();
    }
    state.counters["frames/s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    state.counters["xRealTime"] =
        benchmark::Counter(double(frames) * engine::World::kFixedStep, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeLevelByTheBuiltInPlayer)->Unit(benchmark::kMillisecond);

}  // namespace
