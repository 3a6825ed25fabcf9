#include "render/scene/SlotNeighbours.h"

#include <gtest/gtest.h>

#include <vector>

#include "content/TowerGeometry.h"

namespace {

using engine::Mat4;
using engine::Quat;
using render::SlotNeighbours;

// A piece in slot `slot` of the floor at height y, the floor turned by `turn` degrees.
Mat4 piece(int slot, float y = -3, float turn = 17, float scale = 1) {
    return Mat4::trs({0, y, 0}, Quat::fromEuler({0, turn + float(slot) * geometry::kSlotDegrees, 0}),
                     {scale, scale, scale});
}

TEST(SlotNeighboursTest, AFullRingHidesEveryEndWall) {
    std::vector<Mat4> ring;
    for (int slot = 11; slot >= 0; --slot) ring.push_back(piece(slot));  // in any order
    SlotNeighbours neighbours;
    for (const SlotNeighbours::HiddenWalls& walls : neighbours.find(ring)) {
        EXPECT_TRUE(walls.start);
        EXPECT_TRUE(walls.end);
    }
}

// Three pieces in a row between gaps: the row's two outer walls show. Inside each outer piece the
// wall of its neighbour stays too: it closes the crack under the outer wall's lowered top edge.
TEST(SlotNeighboursTest, ARowKeepsItsOuterWallsAndTheWallsBehindThem) {
    std::vector<Mat4> row = {piece(4), piece(5), piece(6), piece(9)};
    SlotNeighbours neighbours;
    const auto walls = neighbours.find(row);
    ASSERT_EQ(walls.size(), 4u);
    EXPECT_FALSE(walls[0].start);  // the row's first wall, open to the gap
    EXPECT_TRUE(walls[0].end);     // inside the middle piece
    EXPECT_FALSE(walls[1].start);  // inside the first piece, behind its open wall
    EXPECT_FALSE(walls[1].end);    // inside the last piece, behind its open wall
    EXPECT_TRUE(walls[2].start);
    EXPECT_FALSE(walls[2].end);
    EXPECT_FALSE(walls[3].start);  // alone
    EXPECT_FALSE(walls[3].end);
}

TEST(SlotNeighboursTest, PiecesThatOnlyNearlyMeetAreNotNeighbours) {
    struct Case {
        const char* what;
        Mat4 other;
    } cases[] = {
        {"another floor", piece(1, -3.5f)},
        {"turned a little further", piece(1, -3, 17.2f)},
        {"grown", piece(1, -3, 17, 1.1f)},
        {"tilted as it flies off", Mat4::trs({0, -3, 0}, Quat::fromEuler({5, 17 + geometry::kSlotDegrees, 0}), {1, 1, 1})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A full ring but for slot 1, which holds the case's piece.
        std::vector<Mat4> floor = {c.other};
        for (int slot = 0; slot < 12; ++slot)
            if (slot != 1) floor.push_back(piece(slot));
        SlotNeighbours neighbours;
        const auto walls = neighbours.find(floor);
        EXPECT_FALSE(walls[0].start);
        EXPECT_FALSE(walls[0].end);
        EXPECT_FALSE(walls[1].end);    // slot 0, against the gap
        EXPECT_FALSE(walls[2].start);  // slot 2, against the gap
        EXPECT_FALSE(walls[3].start);  // slot 3's, inside slot 2 behind its open start wall
        EXPECT_TRUE(walls[3].end);
    }
}

}  // namespace
