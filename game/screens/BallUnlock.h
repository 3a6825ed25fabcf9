#pragma once

// Every twentieth level passed unlocks a ball: passing level 20k unlocks ball 2k (k >= 1).
struct BallUnlock {
    // The ball that passing `level` unlocks, or -1 for none.
    static int ballForLevel(int level) { return level > 0 && level % 20 == 0 ? level / 10 : -1; }
    // The level whose pass unlocks `ball` (an even index), shown on its lock in the store.
    static int levelForBall(int ball) { return ball * 10; }
};
