#include "render/effects/TrailPath.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec3;
using render::TrailPath;

constexpr float kLife = 0.35f;

TEST(TrailPathTest, KeepsThePathOfTheLastLifetimeOnly) {
    TrailPath trail;
    for (int i = 0; i <= 60; ++i) trail.update(i / 60.0, {0, -0.1f * float(i), 0.7f}, kLife);
    ASSERT_GE(trail.points().size(), 2u);
    EXPECT_LE(1.0 - trail.points().front().time, kLife + 1e-9);
    EXPECT_EQ(trail.points().back().position.y, -6.0f);  // the head is where the object is now
}

TEST(TrailPathTest, StandingStillAddsNoPoints) {
    TrailPath trail;
    for (int i = 0; i < 20; ++i) trail.update(i / 60.0, {0, 0, 0}, kLife);
    EXPECT_LE(trail.points().size(), 2u);
}

// A new game puts the ball back at the top: the trail must not streak across the tower.
TEST(TrailPathTest, ATeleportStartsAFreshTrail) {
    TrailPath trail;
    for (int i = 0; i < 10; ++i) trail.update(i / 60.0, {0, -0.1f * float(i), 0}, kLife);
    trail.update(10 / 60.0, {0, 40, 0}, kLife);
    ASSERT_EQ(trail.points().size(), 1u);
    EXPECT_EQ(trail.points().front().position.y, 40.0f);
}

TEST(TrailPathTest, RibbonIsFullWidthAtTheHeadAndNothingAtTheTail) {
    TrailPath trail;
    const double start = 0, now = kLife;
    trail.update(start, {0, 1, 0}, kLife);
    trail.update(now / 2, {0, 0.5f, 0}, kLife);
    trail.update(now, {0, 0, 0}, kLife);
    std::vector<TrailPath::Vertex> out;
    trail.buildRibbon(now, kLife, 0.2f, {1, 0.5f, 0, 1}, {0, 0, 10}, out);
    ASSERT_EQ(out.size(), 12u);  // two segments of two triangles
    // Seen from +z, the ribbon's sides run along x.
    float headWidth = 0, tailWidth = 1;
    for (const auto& v : out) {
        if (v.position.y == 0) headWidth = std::max(headWidth, std::fabs(v.position.x) * 2);
        if (v.position.y == 1) tailWidth = std::min(tailWidth, std::fabs(v.position.x) * 2);
        EXPECT_EQ(v.position.z, 0);
    }
    EXPECT_FLOAT_EQ(headWidth, 0.2f);
    EXPECT_FLOAT_EQ(tailWidth, 0);
    EXPECT_FLOAT_EQ(out[2].color.a, 0.5f);  // halfway along, half faded
}

}  // namespace
