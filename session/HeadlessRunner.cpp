/*
 * Steps a session frame by frame until a stop condition holds, writing a line to the given stream
 * at each level end and returning how many frames ran. The conditions are tested before each step,
 * so a run may end with zero frames. The pass and fail counts add up over several runs of one
 * runner, while the frame count and the starting level of the profile are taken afresh.
 */
#include "session/HeadlessRunner.h"

#include <ostream>

#include "engine/core/World.h"
#include "game/flow/GameState.h"
#include "game/flow/Scene.h"
#include "game/screens/GameUI.h"
#include "game/tower/CStage.h"
#include "session/AutoPlayer.h"
#include "session/GameSession.h"
#include "session/Hands.h"

HeadlessRunner::HeadlessRunner(GameSession& session, bool autoplay, Limits limits, std::ostream& out)
    : session_(session), autoplay_(autoplay), limits_(limits), out_(out) {}

HeadlessRunner::Stall HeadlessRunner::standing() const {
    Stall where{GameState::level, 0};
    const CStage* tower = session_.scene().scene->activeStage.get();
    if (!tower) return where;
    where.floor = tower->getDestroyedFloorLevel() + 1;
    // The first group still present names the floor; the guess from the destroyed level stays only
    // when all are gone.
    for (const auto& floor : tower->groups)
        if (floor) return where.floor = floor->getLevel(), where;
    return where;
}

int64_t HeadlessRunner::run(const std::function<bool()>& shouldStop, Hands* given) {
    AutoPlayer player(session_);
    Hands* hands = given ? given : autoplay_ ? &player : nullptr;
    ProgressWatch& progress = session_.progress();
    progress.restart(autoplay_);
    LevelEndSubscription levelLines = session_.onLevelEnded([&](bool success) {
        (success ? passed_ : failed_) += 1;
        out_ << "level " << GameState::level << (success ? " passed" : " failed") << " score " << GameState::score
             << " frames " << progress.framesOnTower() << std::endl;
    });
    const int finishedAtStart = GameUI::ins ? GameUI::ins->finishedLevel : 0;
    // Game seconds become whole fixed steps: 120 s at a step of 0.02 s would be 6000 frames. A
    // result of 0 turns the stall check off.
    const int64_t stallFrames = int64_t(limits_.stallSeconds / double(engine::World::kFixedStep));
    // A pass counts in the profile once its screen's next button is pressed; the built-in player
    // presses it, so its runs stop only after that.
    auto levelsDone = [&] {
        if (limits_.levels <= 0 || passed_ < limits_.levels) return false;
        return !autoplay_ || !GameUI::ins || GameUI::ins->finishedLevel - finishedAtStart >= limits_.levels;
    };
    int64_t frame = 0;
    while (!(shouldStop && shouldStop())) {
        if (limits_.frames > 0 && frame >= limits_.frames) break;
        if (levelsDone()) break;
        if (stallFrames > 0 && progress.idleFrames() >= stallFrames) {
            stall_ = standing();
            break;
        }
        if (!session_.step(hands)) break;
        ++frame;
    }
    return frame;
}
