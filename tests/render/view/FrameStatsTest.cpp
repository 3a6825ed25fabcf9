/*
 * Pins down percentiles as real recorded frame times, picked by rank and never interpolated.
 */
#include "render/scene/FrameStats.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameStatsTest, NearestRankPercentiles) {
    render::FrameStats stats;
    EXPECT_EQ(stats.median(), 0);  // no frames yet
    for (int ms = 100; ms >= 1; --ms) stats.add(ms);  // order of arrival does not matter
    EXPECT_EQ(stats.count(), 100u);
    EXPECT_EQ(stats.median(), 50);
    EXPECT_EQ(stats.percentile(95), 95);
    EXPECT_EQ(stats.percentile(100), 100);
    EXPECT_EQ(stats.percentile(0), 1);
    EXPECT_EQ(stats.summary(), "100 frames: median 50.00 ms, 95th percentile 95.00 ms");
}

TEST(FrameStatsTest, OneSlowFrameInTwentyShowsOnlyPastThe95th) {
    render::FrameStats stats;
    for (int i = 0; i < 600; ++i) stats.add(i % 20 == 0 ? 30.0 : 4.0);
    EXPECT_EQ(stats.median(), 4.0);
    // 30 of the 600 frames are slow. Rank 570 is the last fast one; the 96th percentile is rank
    // 576.
    EXPECT_EQ(stats.percentile(95), 4.0);
    EXPECT_EQ(stats.percentile(96), 30.0);
}

}  // namespace
