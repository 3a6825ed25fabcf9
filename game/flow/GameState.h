#pragma once

namespace engine {
class Material;
}

// The state of the game being played: one per process, plain static fields.
struct GameState {
    enum GameType { NORMAL = 0, ENDLESS = 1 };

    static int level;
    static bool finished;
    static int nohitpass;
    static int reachFloorLevel;
    static int score;
    static int maxFloor;
    static GameType gameType;
    static float progress;
    static const engine::Material* matBall;
    static int hue;

    // A new game's state; level, maxFloor, gameType and matBall keep their values.
    static void reset();
    // Floor count of a normal level: one more than a multiple of 4, capped by the tuning.
    static int floorCountForLevel(int level);
    // Back to the values at program load (tests, and a fresh headless run).
    static void restoreLoadValues();
};
