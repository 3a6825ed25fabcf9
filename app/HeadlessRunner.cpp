/*
 * Runs a session without a window as fast as it can, driven by a script, by the built-in player or
 * by nobody. Each turn of the loop checks the limits, sets the input, steps the game by a fixed
 * time and counts the frame. Ended levels are reported through a callback on the scene.
 */
#include "app/HeadlessRunner.h"

#include <ostream>

#include "app/AutoPlayer.h"
#include "app/GameSession.h"
#include "app/ScriptPlayer.h"
#include "game/flow/GameState.h"
#include "game/flow/Scene.h"
#include "game/screens/GameUI.h"

HeadlessRunner::HeadlessRunner(GameSession& session, bool autoplay, Limits limits, std::ostream& out)
    : session_(session), autoplay_(autoplay), limits_(limits), out_(out) {}

int64_t HeadlessRunner::run(const std::function<bool()>& shouldStop, ScriptPlayer* script) {
    AutoPlayer player(session_);
    Scene* scene = session_.scene().scene;
    int64_t frame = 0;
    int64_t levelStart = 0;
    const CStage* tower = nullptr;
    scene->onLevelEnded = [&](bool success) {
        (success ? passed_ : failed_) += 1;
        out_ << "level " << GameState::level << (success ? " passed" : " failed") << " score " << GameState::score
             << " frames " << (frame - levelStart) << std::endl;
        if (script) script->levelEnded(success);
    };
    // The profile may already hold finished levels, so only the gain counts: from 12 with a limit
    // of 3, the run stops at 15.
    const int finishedAtStart = GameUI::ins ? GameUI::ins->finishedLevel : 0;
    // A pass counts in the profile once its screen's next button is pressed; the built-in player
    // presses it, so its runs stop only after that.
    auto levelsDone = [&] {
        if (limits_.levels <= 0 || passed_ < limits_.levels) return false;
        return !autoplay_ || !GameUI::ins || GameUI::ins->finishedLevel - finishedAtStart >= limits_.levels;
    };
    while (!(shouldStop && shouldStop())) {
        // A limit of zero or less means no limit.
        if (limits_.frames > 0 && frame >= limits_.frames) break;
        if (levelsDone()) break;
        if (script) {
            if (!script->beforeFrame()) break;
        } else if (autoplay_) {
            player.beforeFrame();
        }
        session_.step(kFrameTime);
        if (script) script->afterFrame();
        ++frame;
        // A new stage restarts the level's frame count.
        if (scene->activeStage.get() != tower) {
            tower = scene->activeStage.get();
            levelStart = frame;
        }
    }
    // The callback refers to locals of this function and must not outlive it.
    scene->onLevelEnded = nullptr;
    return frame;
}
