#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "tools/Canvas.h"

// A tower drawn as one picture, unrolled: a row per floor from the top, twelve cells a row, in the
// colours a player sees, with marks for guards, moving pieces, items and the target floor. It is
// drawn from the level inspector's JSON, so the picture and `corvalin tower` never disagree.
class TowerPicture {
public:
    static constexpr int kCellWidth = 48;
    static constexpr int kRowHeight = 28;
    static constexpr int kLeft = 56;     // the floor numbers
    static constexpr int kRight = 96;    // the target's label
    static constexpr int kHeader = 100;  // title and legend
    static constexpr int kFooter = 16;
    static constexpr engine::Color kGapColor = engine::Color::from8bit(232, 236, 242);

    struct Point {
        float x, y;
    };
    // The middle of a cell: never covered by a mark, so it shows the piece's own colour.
    static Point cellCentre(int floor, int slot);

    // report: what TowerReport::build gives; seed: the one it was built with, for the header.
    static Canvas draw(const nlohmann::ordered_json& report, uint64_t seed);
};
