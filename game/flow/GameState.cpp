/*
 * Holds the running game's shared values, which reset prepares for a new game, and works out how
 * many floors a level has.
 */
#include "game/flow/GameState.h"

#include <algorithm>
#include <cstdint>

#include "engine/util/Random.h"
#include "game/flow/Config.h"

int GameState::level = 0;
// True at load, so Scene::update stays idle until a game begins.
bool GameState::finished = true;
int GameState::nohitpass = 0;
int GameState::reachFloorLevel = 0;
int GameState::score = 0;
int GameState::maxFloor = 40;
GameState::GameType GameState::gameType = GameState::NORMAL;
float GameState::progress = 0;
const engine::Material* GameState::matBall = nullptr;
int GameState::hue = 0;

void GameState::reset() {
    finished = false;
    nohitpass = 0;
    reachFloorLevel = 0;
    score = 0;
    progress = 0;
    bool enableHue = Config::ins && Config::ins->stage.enableHue;
    hue = enableHue ? engine::Random::shared().range(0, 359) : 0;
}

int GameState::floorCountForLevel(int forLevel) {
    // Without a configuration the defaults apply. The expression yields a temporary copy, which
    // the const reference keeps alive to the end of the function.
    const StageConfig& stage = Config::ins ? Config::ins->stage : StageConfig{};
    // In 64 bits: a level read from outside can be anything an int holds.
    int64_t n = std::clamp<int64_t>(int64_t(stage.initFloor) + int64_t(stage.stepFloor) * forLevel, 0, stage.maxFloor);
    // Rounds down to a multiple of 4 and adds 1: both 40 and 42 give 41, so the result can be one
    // above stage.maxFloor.
    return int(n / 4) * 4 + 1;
}

// Repeats the initial values above; a new field or a changed default belongs in both places.
void GameState::restoreLoadValues() {
    level = 0;
    finished = true;
    nohitpass = 0;
    reachFloorLevel = 0;
    score = 0;
    maxFloor = 40;
    gameType = NORMAL;
    progress = 0;
    matBall = nullptr;
    hue = 0;
}
