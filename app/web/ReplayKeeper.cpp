/*
 * A level's end only sets a flag; afterFrame then encodes the whole replay and hands it to the
 * browser.
 */
#include "app/web/ReplayKeeper.h"

#include <string>

#include "engine/util/Log.h"
#include "session/GameSession.h"
#include "session/replay/ReplayCodec.h"
#include "session/replay/ReplayCopy.h"

extern "C" void corvalin_replays_keep(const char* name, const char* data, int size, int kept);

ReplayKeeper::ReplayKeeper(GameSession& game)
    : game_(game), levelEnds_(game.onLevelEnded([this](bool) { due_ = true; })) {}

void ReplayKeeper::afterFrame() {
    if (!due_) return;
    // Cleared before the attempt, so a failure is logged once, not again every frame.
    due_ = false;
    keepNow();
}

void ReplayKeeper::keepNow() {
    try {
        const Replay replay = game_.replay();
        const std::string file = ReplayCodec::encode(replay);
        // Both buffers die soon after this call, so the callee must copy what it keeps.
        corvalin_replays_keep(ReplayCopy::fileName(replay.header.clockTicks).c_str(), file.data(), int(file.size()),
                              kVisitsKept);
    } catch (const std::exception& e) {
        engine::Log::line(std::string("replays: cannot keep this game: ") + e.what());
    }
}
