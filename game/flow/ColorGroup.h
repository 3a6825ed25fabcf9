/*
 * Groups the colours that are applied together to one game's ball and tower.
 */
#pragma once
#include "engine/math/Color.h"

struct ColorGroup {
    engine::Color cylinder;
    engine::Color ball;
    engine::Color safeFloor;
    engine::Color deadFloor;
    engine::Color targetFloor;
};
