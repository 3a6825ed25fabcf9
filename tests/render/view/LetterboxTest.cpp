#include "render/layout/Letterbox.h"

#include <gtest/gtest.h>

namespace {

using render::Letterbox;
using render::PixelRect;

TEST(LetterboxTest, FitsTheLargestCentredPortraitPicture) {
    struct Case {
        int width, height;
        PixelRect expected;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},       // the default window: no bars
        {1080, 1920, {0, 0, 1080, 1920}},   // high-DPI framebuffer of the same window
        {1000, 960, {230, 0, 540, 960}},    // wider: bars left and right
        {540, 1200, {0, 120, 540, 960}},    // taller: bars above and below
        {1920, 1080, {656, 0, 608, 1080}},  // a landscape monitor in full screen
        {541, 960, {0, 0, 540, 960}},       // odd pixel: the spare one stays left
    };
    for (const Case& c : cases) {
        PixelRect r = Letterbox::fit(c.width, c.height);
        EXPECT_EQ(r, c.expected) << c.width << "x" << c.height;
        EXPECT_NEAR(double(r.width) / r.height, 9.0 / 16.0, 1.0 / r.height) << c.width << "x" << c.height;
    }
}

TEST(LetterboxTest, AMinimisedWindowHasNoPicture) {
    EXPECT_TRUE(Letterbox::fit(0, 0).empty());
    EXPECT_TRUE(Letterbox::fit(800, 0).empty());
}

TEST(LetterboxTest, CursorLandsInViewportPixelsWithYUp) {
    float x, y;
    // Window of 1000 x 960: the picture starts 230 pixels in.
    Letterbox::cursorToViewport(230, 960, 1000, 960, 1000, 960, x, y);
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_FLOAT_EQ(y, 0);
    Letterbox::cursorToViewport(230 + 540, 0, 1000, 960, 1000, 960, x, y);
    EXPECT_FLOAT_EQ(x, 540);
    EXPECT_FLOAT_EQ(y, 960);
    // In the bar: outside the viewport, so a drag that leaves the picture keeps counting.
    Letterbox::cursorToViewport(0, 480, 1000, 960, 1000, 960, x, y);
    EXPECT_FLOAT_EQ(x, -230);
    EXPECT_FLOAT_EQ(y, 480);
}

TEST(LetterboxTest, HighDpiCursorIsScaledToFramebufferPixels) {
    float x, y;
    // A 540 x 960 window on a 2x screen has a 1080 x 1920 framebuffer.
    Letterbox::cursorToViewport(270, 240, 540, 960, 1080, 1920, x, y);
    EXPECT_FLOAT_EQ(x, 540);
    EXPECT_FLOAT_EQ(y, 1440);
}

TEST(LetterboxTest, PixelsPerScreenUnitIsTheFramebufferOverTheWindow) {
    struct Case {
        double window, framebuffer;
        float expected;
    } cases[] = {
        {540, 540, 1},     // a plain window
        {540, 1080, 2},    // a high-DPI window
        {390, 780, 2},     // a phone's page at scale 3, its buffer capped at 2
        {390, 1170, 3},    // uncapped
        {0, 1080, 1},      // a window not yet sized: distances as they come
        {540, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Letterbox::pixelsPerScreenUnit(c.window, c.framebuffer), c.expected) << c.window << " " << c.framebuffer;
}

}  // namespace
