#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/ContentLoader.h"
#include "engine/core/World.h"
#include "engine/util/Log.h"
#include "session/AutoPlayer.h"
#include "session/GameSession.h"
#include "session/replay/ReplayCodec.h"
#include "session/replay/ReplayRecorder.h"
#include "session/replay/ReplayVerifier.h"

namespace {

const ContentData& replayBenchContent() {
    static const ContentData data = ContentLoader::loadFile(ContentLoader::defaultPath());
    return data;
}

// A frame time as a window's loop has them: about 1/60 s, each a little off (a fixed sequence,
// so every run records the same game).
class JitteredFrames {
public:
    double next() {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        const double jitter = double(state_ >> 40) / double(1ull << 24) - 0.5;  // -0.5 to 0.5
        return 1.0 / 60 + jitter * 0.004;
    }

private:
    uint64_t state_ = 1;
};

// 60 s of a game in the window as its replay file: the built-in player, a frame time of its own
// each frame, as the window records it.
const std::string& sixtySecondWindowGame() {
    static const std::string bytes = [] {
        engine::Log::setSink([](const std::string&) {});
        GameSession::Options options;
        options.seed = 5;
        options.recordedBy = "window";
        GameSession session(replayBenchContent(), options);
        session.closeWithoutSaving();
        AutoPlayer player(session);
        JitteredFrames frames;
        for (double played = 0; played < 60;) {
            const double seconds = frames.next();
            session.step(&player, seconds);
            played += seconds;
        }
        std::string file = session.replayFile();
        engine::Log::setSink({});
        return file;
    }();
    return bytes;
}

// The recorder's share of a frame (BM_GameFramePlaying, which records as every session does):
// ReplayRecorder::capture alone, on a world in play.
void BM_RecorderCapture(benchmark::State& state) {
    engine::Log::setSink([](const std::string&) {});
    GameSession::Options options;
    options.seed = 1;
    GameSession session(replayBenchContent(), options);
    AutoPlayer player(session);
    for (int i = 0; i < 300; ++i) session.step(&player);
    auto recorder = std::make_unique<ReplayRecorder>(ReplayHeader{});
    engine::World& world = session.world();
    for (auto _ : state) {
        if (recorder->frames() == Replay::kMaxFrames) {
            state.PauseTiming();
            recorder = std::make_unique<ReplayRecorder>(ReplayHeader{});
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(recorder->capture(world, engine::World::kFixedStep));
    }
    engine::Log::setSink({});
}
BENCHMARK(BM_RecorderCapture)->Unit(benchmark::kNanosecond);

// Writing the replay file of a 60 s game in the window.
void BM_EncodeSixtySecondGame(benchmark::State& state) {
    const Replay replay = ReplayCodec::decode(sixtySecondWindowGame());
    for (auto _ : state) benchmark::DoNotOptimize(ReplayCodec::encode(replay));
    state.counters["frames"] = double(replay.frames.size());
    state.counters["bytes"] = double(sixtySecondWindowGame().size());
}
BENCHMARK(BM_EncodeSixtySecondGame)->Unit(benchmark::kMicrosecond);

// Verifying a 60 s game in the window end to end: decoding, the checks, the whole game played.
void BM_VerifySixtySecondGame(benchmark::State& state) {
    const std::string& bytes = sixtySecondWindowGame();
    engine::Log::setSink([](const std::string&) {});
    for (auto _ : state)
        benchmark::DoNotOptimize(ReplayVerifier::verify(replayBenchContent(), bytes, "content/config.json"));
    engine::Log::setSink({});
}
BENCHMARK(BM_VerifySixtySecondGame)->Unit(benchmark::kMillisecond);

}  // namespace
