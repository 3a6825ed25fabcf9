#pragma once
#include <cstdint>

class CStage;
class Scene;

// Whether a game still moves on, for the runs that give up when it does not (headless, scripts,
// the balance report). Progress is a floor broken, a level ended or a new tower; the watch counts
// the frames since the last. Frames on a screen or with no game in play count only when whoever
// plays presses the screens (the built-in player): for nobody else is it a stall to wait there.
class ProgressWatch {
public:
    // From now on, as if nothing had been seen yet.
    void restart(bool screensCount);
    void levelEnded() { idleFrames_ = 0; }
    // After each frame the session runs.
    void frameRan(const Scene* scene);

    int64_t idleFrames() const { return idleFrames_; }
    // Frames since the tower in play came (since the restart when none has).
    int64_t framesOnTower() const { return framesOnTower_; }

private:
    bool screensCount_ = false;
    int64_t idleFrames_ = 0;
    int64_t framesOnTower_ = 0;
    const CStage* tower_ = nullptr;  // only compared: a new tower is made while the old one stands
    int brokenFloor_ = -1;
};
