#include "session/HeadlessRunner.h"

#include <ostream>

#include "game/flow/GameState.h"
#include "game/flow/Scene.h"
#include "game/screens/GameUI.h"
#include "game/tower/CStage.h"
#include "session/AutoPlayer.h"
#include "session/GameSession.h"
#include "session/ScriptPlayer.h"

HeadlessRunner::HeadlessRunner(GameSession& session, bool autoplay, Limits limits, std::ostream& out)
    : session_(session), autoplay_(autoplay), limits_(limits), out_(out) {}

HeadlessRunner::Stall HeadlessRunner::standing() const {
    Stall where{GameState::level, 0};
    const CStage* tower = session_.scene().scene->activeStage.get();
    if (!tower) return where;
    where.floor = tower->getDestroyedFloorLevel() + 1;
    for (const auto& floor : tower->groups)
        if (floor) return where.floor = floor->getLevel(), where;
    return where;
}

int64_t HeadlessRunner::run(const std::function<bool()>& shouldStop, ScriptPlayer* script) {
    AutoPlayer player(session_);
    Scene* scene = session_.scene().scene;
    int64_t frame = 0;
    int64_t levelStart = 0;
    const CStage* tower = nullptr;
    // Progress is a floor broken, a level ended or a new tower; the watchdog counts the frames
    // since the last of these.
    int64_t idleFrames = 0;
    int brokenFloor = -1;
    scene->onLevelEnded = [&](bool success) {
        (success ? passed_ : failed_) += 1;
        idleFrames = 0;
        out_ << "level " << GameState::level << (success ? " passed" : " failed") << " score " << GameState::score
             << " frames " << (frame - levelStart) << std::endl;
        if (script) script->levelEnded(success);
    };
    const int finishedAtStart = GameUI::ins ? GameUI::ins->finishedLevel : 0;
    const int64_t stallFrames = int64_t(limits_.stallSeconds / double(kFrameTime));
    // A pass counts in the profile once its screen's next button is pressed; the built-in player
    // presses it, so its runs stop only after that.
    auto levelsDone = [&] {
        if (limits_.levels <= 0 || passed_ < limits_.levels) return false;
        return !autoplay_ || !GameUI::ins || GameUI::ins->finishedLevel - finishedAtStart >= limits_.levels;
    };
    while (!(shouldStop && shouldStop())) {
        if (limits_.frames > 0 && frame >= limits_.frames) break;
        if (levelsDone()) break;
        if (stallFrames > 0 && idleFrames >= stallFrames) {
            stall_ = standing();
            break;
        }
        if (script) {
            if (!script->beforeFrame()) break;
        } else if (autoplay_) {
            player.beforeFrame();
        }
        session_.step(kFrameTime);
        if (script) script->afterFrame();
        ++frame;
        bool inPlay = !GameState::finished && !(GameUI::ins && GameUI::ins->hasPopUi());
        if (autoplay_ || inPlay) ++idleFrames;
        if (scene->activeStage.get() != tower) {
            tower = scene->activeStage.get();
            levelStart = frame;
            idleFrames = 0;
        }
        if (tower && tower->getDestroyedFloorLevel() != brokenFloor) {
            brokenFloor = tower->getDestroyedFloorLevel();
            idleFrames = 0;
        }
    }
    scene->onLevelEnded = nullptr;
    return frame;
}
