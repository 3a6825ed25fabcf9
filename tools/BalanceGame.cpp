/*
 * Plays one level with one seed and measures both the tower and the play. play() first has
 * countTower build the tower report for that level and seed, then runs a GameSession with an
 * AutoPlayer until a pass, too many fails, the frame limit or a stall. The level-end listener
 * carries results from the session back into the Outcome.
 */
#include "tools/BalanceGame.h"

#include "content/TowerReport.h"
#include "engine/core/World.h"
#include "game/flow/GameState.h"
#include "game/profile/PlayerData.h"
#include "game/screens/GameUI.h"
#include "platform/local/FixedLocalClock.h"
#include "session/AutoPlayer.h"
#include "session/GameSession.h"

namespace {

void countTower(const ContentData& content, BalanceGame::Outcome& o) {
    TowerReport::Request request;
    request.level = o.level;
    request.seed = o.seed;
    const auto report = TowerReport::build(content, request);
    for (const auto& floor : report["floors"]) {
        ++o.floors;
        // The target floor counts as a floor, but its slots are left out of the other figures.
        if (floor.value("target", false)) continue;
        for (const auto& slot : floor["slots"]) {
            // A null slot is a gap and has to be skipped here, because value() throws on JSON that
            // is not an object.
            if (slot.is_null()) {
                ++o.gaps;
                continue;
            }
            o.deadly += slot.value("type", "") == "DEAD";
            o.guards += slot.value("guard", false);
            o.moving += slot.contains("ctl") && slot["ctl"].is_object();
        }
    }
}

}  // namespace

uint64_t BalanceGame::seedFor(int level, int game) { return uint64_t(level) * kGamesPerLevel + uint64_t(game); }

BalanceGame::Outcome BalanceGame::play(const ContentData& content, int level, uint64_t seed, const Limits& limits) {
    Outcome o;
    o.level = level;
    o.seed = seed;
    countTower(content, o);

    // A fixed day and no ad networks: nothing but the level and the seed changes the game.
    platform::FixedLocalClock clock(platform::ticksFromCivil(2026, 1, 1, 12));
    GameSession::Options options;
    options.seed = seed;
    options.clock = &clock;
    options.ads.admob = options.ads.applovin = platform::AdBehaviour::Off;
    GameSession session(content, options);
    PlayerData::ins->data.level = level - 1;
    GameUI::ins->finishedLevel = level - 1;

    int fails = 0;
    // The listener is called only while this subscription lives, so it must be kept for the whole
    // loop.
    LevelEndSubscription ends = session.onLevelEnded([&](bool success) {
        if (!success) {
            ++fails;
            return;
        }
        o.passed = true;
        o.score = GameState::score;
    });
    AutoPlayer player(session);
    session.progress().restart(true);
    int64_t frames = 0;
    // With a limit of 10, a pass after 2 fails ends as 3 tries, a stall after 2 fails also as 3,
    // and ten fails as 10.
    while (!o.passed && fails < limits.tries && frames < limits.frames) {
        session.step(&player);
        ++frames;
        if (session.progress().idleFrames() >= limits.stallFrames) {
            o.stalled = true;
            break;
        }
    }
    // The try under way when the run stopped counts, unless a fail had just ended it.
    o.tries = fails + (o.passed || fails < limits.tries ? 1 : 0);
    // A step() call without a duration runs one fixed step, so the frame count converts directly
    // to game time.
    o.seconds = double(frames) * double(engine::World::kFixedStep);
    return o;
}
