#include "render/picture/MipLevel.h"

#include <gtest/gtest.h>

namespace {

using render::MipLevel;
using render::Picture;

Picture filled(int w, int h, std::uint8_t r, std::uint8_t a) {
    Picture p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* px = p.at(x, y);
            px[0] = r, px[1] = 255, px[2] = 255, px[3] = a;
        }
    return p;
}

TEST(MipLevelTest, AveragesEachSquareWithColourWeightedByAlpha) {
    Picture p = filled(4, 2, 255, 0);
    // Left square: one opaque dark pixel among transparent ones; right square: two half-covered.
    p.at(0, 0)[0] = 0, p.at(0, 0)[3] = 255;
    p.at(2, 0)[3] = 128, p.at(3, 1)[3] = 128;
    Picture half = MipLevel::half(p);
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 1);
    // The transparent pixels' white does not wash out the covered pixel's colour.
    EXPECT_EQ(half.at(0, 0)[0], 0);
    EXPECT_EQ(half.at(0, 0)[3], 64);
    EXPECT_EQ(half.at(1, 0)[0], 255);
    EXPECT_EQ(half.at(1, 0)[3], 64);
}

TEST(MipLevelTest, HalvesDownToOnePixelAndFoldsOddEdgesIn) {
    struct Case {
        int w, h, halfW, halfH;
    };
    for (Case c : {Case{128, 128, 64, 64}, Case{5, 3, 2, 1}, Case{1, 8, 1, 4}, Case{1, 1, 1, 1}}) {
        Picture half = MipLevel::half(filled(c.w, c.h, 40, 200));
        EXPECT_EQ(half.width, c.halfW) << c.w << "x" << c.h;
        EXPECT_EQ(half.height, c.halfH) << c.w << "x" << c.h;
        EXPECT_EQ(half.at(half.width - 1, half.height - 1)[0], 40);
        EXPECT_EQ(half.at(0, 0)[3], 200);
    }
    // An odd last column counts in the last pixel: a bright column at x = 4 of 5 shows there.
    Picture p = filled(5, 2, 0, 255);
    p.at(4, 0)[0] = p.at(4, 1)[0] = 240;
    Picture half = MipLevel::half(p);
    EXPECT_EQ(half.at(0, 0)[0], 0);
    EXPECT_EQ(half.at(1, 0)[0], 80);
}

TEST(MipLevelTest, AChainStartsWithThePictureAndHalvesItDownToOnePixel) {
    Picture p = filled(6, 3, 90, 255);
    p.at(5, 2)[0] = 10;
    std::vector<Picture> chain = MipLevel::chain(p);
    ASSERT_EQ(chain.size(), 3u);  // 6 x 3, 3 x 1, 1 x 1
    EXPECT_EQ(chain[0].rgba, p.rgba);
    for (std::size_t i = 1; i < chain.size(); ++i) EXPECT_EQ(chain[i].rgba, MipLevel::half(chain[i - 1]).rgba);
    EXPECT_EQ(chain.back().width, 1);
    EXPECT_EQ(chain.back().height, 1);
    EXPECT_EQ(MipLevel::chain(filled(1, 1, 5, 5)).size(), 1u);
}

}  // namespace
