/*
 * Judges generated pictures by measurements on their RGBA bytes, with no stored images to compare
 * against. Background names come from the game's content file and sprite names from SpritePicture
 * itself, so a newly listed name is tested without a change here. Backgrounds are reduced to mean
 * colours, which are then compared by brightness and distance; sprites are judged by counting
 * alpha values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/ContentLoader.h"
#include "render/picture/BackgroundPicture.h"
#include "render/picture/SpritePicture.h"

namespace {

using render::BackgroundPicture;
using render::Picture;
using render::SpritePicture;

struct Mean {
    double r = 0, g = 0, b = 0;
};

// Averages red, green and blue over the rows fromRow up to but not including toRow; alpha is
// ignored. The range must hold at least one pixel, since n is the divisor.
Mean mean(const Picture& p, int fromRow, int toRow) {
    Mean m;
    double n = 0;
    for (int y = fromRow; y < toRow; ++y)
        for (int x = 0; x < p.width; ++x, ++n) {
            m.r += p.at(x, y)[0];
            m.g += p.at(x, y)[1];
            m.b += p.at(x, y)[2];
        }
    return {m.r / n, m.g / n, m.b / n};
}

double distance(const Mean& a, const Mean& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

TEST(PictureTest, EachLevelBackgroundIsBrightOpaqueAndItsOwn) {
    ContentData content = ContentLoader::loadFile(ContentLoader::defaultPath());
    std::vector<Mean> looks;
    for (const std::string& name : content.backgrounds) {
        Picture p = BackgroundPicture::make(name);
        ASSERT_EQ(p.width, BackgroundPicture::kWidth);
        ASSERT_EQ(p.height, BackgroundPicture::kHeight);
        for (std::size_t i = 3; i < p.rgba.size(); i += 4) ASSERT_EQ(p.rgba[i], 255) << name;
        Mean all = mean(p, 0, p.height);
        EXPECT_GT((all.r + all.g + all.b) / 3, 150) << name << " is too dark for the tower to stand out";
        EXPECT_GT(distance(mean(p, 0, 20), mean(p, p.height - 20, p.height)), 20) << name << " has no gradient";
        // Compares with the backgrounds already seen, so a pair is measured once and the first has
        // nothing to differ from.
        for (const Mean& other : looks) EXPECT_GT(distance(all, other), 12) << name << " looks like another";
        looks.push_back(all);
    }
    // The same name gives the same picture; an unknown one still gets a picture.
    EXPECT_EQ(BackgroundPicture::make("bg_dawn").rgba, BackgroundPicture::make("bg_dawn").rgba);
    EXPECT_EQ(BackgroundPicture::make("bg_someday", 16, 32).rgba.size(), 16u * 32 * 4);
}

TEST(PictureTest, EverySpriteHasAShapeWithSoftEdges) {
    for (auto name : SpritePicture::names()) {
        Picture p = SpritePicture::make(name, 64);
        ASSERT_EQ(p.width, 64) << name;
        int solid = 0, clear = 0, edge = 0;
        for (std::size_t i = 3; i < p.rgba.size(); i += 4) {
            int a = p.rgba[i];
            (a == 255 ? solid : a == 0 ? clear : edge) += 1;
        }
        // In whole pixels of 4096: more than 204 solid here, and more than 819 clear below.
        EXPECT_GT(solid, 64 * 64 / 20) << name;
        EXPECT_GT(clear, 64 * 64 / 5) << name;
        EXPECT_GT(edge, 20) << name << " edges are not antialiased";
    }
    EXPECT_TRUE(SpritePicture::make("nothing").rgba.empty());
}

}  // namespace
