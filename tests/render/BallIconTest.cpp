#include "render/picture/BallIcon.h"

#include <gtest/gtest.h>

#include "render/scene/MeshCatalog.h"

namespace {

// The ball in the middle, lit from the upper left, on the background at the corners.
TEST(BallIcon, DrawsTheLitBallCentredOnTheBackground) {
    const render::Mesh ball = *render::MeshCatalog::make("ball_sphere");
    const engine::Color red{1.0f, 0.3f, 0.43f, 1};
    const engine::Color background = engine::Color::from8bit(15, 15, 20);
    const int size = 64;
    const render::Picture icon = render::BallIcon::draw(ball, red, background, size);
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);

    const std::uint8_t* corner = icon.at(0, 0);
    EXPECT_EQ(corner[0], 15);
    EXPECT_EQ(corner[2], 20);
    EXPECT_EQ(corner[3], 255);
    // Just outside the ball's 62% is background; inside it is red.
    const std::uint8_t* outside = icon.at(size / 2, size / 2 - int(0.33f * size));
    EXPECT_EQ(outside[0], 15);
    const std::uint8_t* middle = icon.at(size / 2, size / 2);
    EXPECT_GT(middle[0], 150);
    EXPECT_GT(middle[0], middle[1] + 60);
    // Upper left faces the light, lower right is in shade.
    const int d = size / 6;
    EXPECT_GT(icon.at(size / 2 - d, size / 2 - d)[0], icon.at(size / 2 + d, size / 2 + d)[0]);
}

}  // namespace
