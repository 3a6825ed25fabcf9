/*
 * Plain default numbers for tower length, guards, items, prizes and waits; StageInit reads them
 * through Config::ins, or from a default-built copy when no Config exists.
 */
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Tower and level tuning.
struct StageConfig {
    int initFloor = 30;
    int stepFloor = 2;
    int maxFloor = 100;
    int vguardInitLevel = 11;
    int vguardInitNum = 4;
    int moveHGuardInitLevel = 21;
    int moveHGuardInitNum = 2;
    // Past this value getLevelVGuardMaxNum adds stepVGuardNum per step: 35 gives 4 + 2 * 4 = 12
    // guards.
    int stepVGuardLevel = 31;
    int stepVGuardNum = 2;
    int vguardNumLimit = 20;
    int stepMoveHGuardLevel = 31;
    int stepMoveHGuardNum = 2;
    int hguardNumLimit = 20;
    int itemSpeedupInitNum = 1;
    int itemSpeedupStepNum = 1;
    int itemSpeedupNumLimit = 4;
    int levelPassPrizeDiamond = 100;
    int stepLevelPassPrizeDiamond = 10;
    int passVideoBonus = 50;
    float floorGap = 1.0f;
    float delayPlaySecond = 3.0f;
    bool enableHue = false;
    engine::Ref<engine::GameObject> prefebEffectFinishLevel;
    engine::Ref<engine::GameObject> effectDiamond;
    float failWaitContinueTimeSecond = 5.0f;
};
