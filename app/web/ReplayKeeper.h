#pragma once
#include "session/LevelEndSubscription.h"

class GameSession;

// Keeps the visit's replay in the browser (IndexedDB, library_replays.js): after each frame in
// which a level ended and when the page is hidden, over the copy kept before; the browser keeps
// the last kVisitsKept visits and deletes older ones. A browser that cannot keep them says so
// once in the console and the game goes on.
class ReplayKeeper {
public:
    static constexpr int kVisitsKept = 20;

    explicit ReplayKeeper(GameSession& game);

    // Keeps the replay when a level ended in the frame just run.
    void afterFrame();
    void keepNow();

private:
    GameSession& game_;
    LevelEndSubscription levelEnds_;
    bool due_ = false;
};
