/*
 * Checks that merging font sets adopts missing atlases without moving those already handed out.
 */
#include "render/layout/FontSet.h"

#include <gtest/gtest.h>

namespace {

using render::FontAtlas;
using render::FontSet;

TEST(FontSetTest, MergeTakesOnlyTheAtlasesItLacksAndOnlyOfTheSameFonts) {
    FontSet fonts;
    const FontAtlas* own = &fonts.atlas(false, 20);
    FontSet baked;
    baked.atlas(false, 20);
    const FontAtlas* bold = &baked.atlas(true, 30);
    fonts.merge(std::move(baked));
    EXPECT_EQ(fonts.size(), 2u);
    EXPECT_EQ(&fonts.atlas(false, 20), own);  // the one handed out before stays valid
    EXPECT_EQ(&fonts.atlas(true, 30), bold);
    EXPECT_EQ(fonts.size(), 2u);

    // Its bold slot names the regular font, so its bold atlas does not match and is dropped.
    FontSet other(FontAtlas::regularFontPath(), FontAtlas::regularFontPath());
    other.atlas(true, 40);
    fonts.merge(std::move(other));
    EXPECT_EQ(fonts.size(), 2u);
}

}  // namespace
