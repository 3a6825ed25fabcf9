/*
 * Bakes real font files into atlases and checks them from the outside: the layout of known
 * strings, the coverage pixels and the outline plane. Widths are compared with sums of advances or
 * with other layouts rather than with fixed numbers, so no measured value of a font is written
 * down here. Quads carry a position, with y growing downwards, and texture coordinates from 0 to 1
 * into the atlas; the outline test turns the latter back into pixel positions.
 */
#include "render/text/FontAtlas.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include <filesystem>
#include <fstream>

namespace {

using render::FontAtlas;
using render::TextLayout;

class FontAtlasTest : public ::testing::Test {
protected:
    FontAtlas font{FontAtlas::regularFontPath(), 32.0f};

    // Takes one char as one character, so the text must be ASCII. That this sum equals a layout's
    // width means no kerning is applied between pairs.
    float sumOfAdvances(std::string_view ascii) const {
        float sum = 0;
        for (char c : ascii) sum += font.advance(char32_t(c));
        return sum;
    }
};

TEST_F(FontAtlasTest, BakesEveryPrintableCharacter) {
    ASSERT_GT(font.width(), 0);
    ASSERT_GT(font.height(), 0);
    ASSERT_EQ(font.pixels().size(), std::size_t(font.width()) * std::size_t(font.height()));
    EXPECT_GT(std::ranges::count_if(font.pixels(), [](std::uint8_t p) { return p > 128; }), 1000);
    // Starts at '!' because a space has no quad and the check for one quad would fail.
    for (char c = '!'; c <= '~'; ++c) {
        SCOPED_TRACE(c);
        TextLayout one = font.layout(std::string(1, c));
        ASSERT_EQ(one.quads.size(), 1u);
        const auto& q = one.quads[0];
        EXPECT_LT(q.u0, q.u1);
        EXPECT_LT(q.v0, q.v1);
        EXPECT_GE(q.u0, 0.0f);
        EXPECT_LE(q.u1, 1.0f);
        EXPECT_GE(q.v0, 0.0f);
        EXPECT_LE(q.v1, 1.0f);
        EXPECT_GT(font.advance(char32_t(c)), 0.0f);
    }
    EXPECT_GT(font.ascent(), 0.0f);
    EXPECT_LT(font.descent(), 0.0f);
}

TEST_F(FontAtlasTest, WidthIsTheSumOfAdvancesAndGrowsWithTheText) {
    // Below zero so that the empty string, of width 0, still counts as growth.
    float previous = -1;
    for (std::string_view text : {"", "i", "il", "ilW", "Hello", "Hello, world!", "Score 12345 of 67890"}) {
        SCOPED_TRACE(text);
        TextLayout layout = font.layout(text);
        EXPECT_NEAR(layout.width, sumOfAdvances(text), 1e-3f);
        EXPECT_GT(layout.width, previous);
        previous = layout.width;
        EXPECT_EQ(layout.quads.size(),
                  std::size_t(std::ranges::count_if(text, [](char c) { return c != ' '; })));
    }
    // No text has no line, while one line is ascent - descent high; descent is negative, so
    // subtracting it adds its depth.
    EXPECT_FLOAT_EQ(font.layout("").height, 0.0f);
    EXPECT_NEAR(font.layout("Hi").height, font.ascent() - font.descent(), 1e-4f);
}

TEST_F(FontAtlasTest, GlyphsSitInsideTheTextBoxLeftToRight) {
    TextLayout layout = font.layout("Hg|Qy_");
    ASSERT_EQ(layout.quads.size(), 6u);
    for (std::size_t i = 0; i < layout.quads.size(); ++i) {
        const auto& q = layout.quads[i];
        // A glyph's drawn shape may reach a little past its advance, hence the tolerance.
        EXPECT_GE(q.x0, -2.0f);
        EXPECT_LE(q.x1, layout.width + 2.0f);
        EXPECT_GE(q.y0, -1.0f);
        EXPECT_LE(q.y1, layout.height + 1.0f);
        if (i > 0) {
            EXPECT_GT(q.x0, layout.quads[i - 1].x0);
        }
    }
    // 'g' hangs below the baseline, 'H' stands on it.
    EXPECT_GT(layout.quads[1].y1, layout.quads[0].y1 + 3.0f);
}

TEST_F(FontAtlasTest, LinesStackDownwards) {
    TextLayout two = font.layout("ab\nlonger");
    // The width is that of the widest line, not the sum; a second line adds one lineAdvance to the
    // height.
    EXPECT_NEAR(two.width, sumOfAdvances("longer"), 1e-3f);
    EXPECT_NEAR(two.height, font.ascent() - font.descent() + font.lineAdvance(), 1e-3f);
    TextLayout top = font.layout("l"), below = font.layout("\nl");
    // The newline gives no quad, so the l is at index 0 in both layouts and can be compared.
    ASSERT_EQ(below.quads.size(), 1u);
    EXPECT_NEAR(below.quads[0].y0 - top.quads[0].y0, font.lineAdvance(), 1e-3f);
    EXPECT_NEAR(below.quads[0].x0, top.quads[0].x0, 1e-4f);
}

TEST_F(FontAtlasTest, CharactersOutsideTheAtlasDrawAsQuestionMarks) {
    const float mark = font.advance('?');
    // Valid characters of two, three and four bytes cost one mark each, as do a stray byte, a lone
    // lead byte and the control characters.
    for (std::string_view text :
         {"\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80", "\xff", "\xc3", "\t", "\x7f"}) {
        SCOPED_TRACE(::testing::PrintToString(std::string(text)));
        TextLayout layout = font.layout(text);
        EXPECT_NEAR(layout.width, mark, 1e-4f);
        EXPECT_EQ(layout.quads.size(), 1u);
    }
    // The literal in the check after this one is split because C++ would read A and b as further
    // hex digits of the byte before them. Its two stray bytes give two marks.
    EXPECT_NEAR(font.layout("caf\xc3\xa9!").width, font.layout("caf?!").width, 1e-4f);
    // A cut-off sequence costs only its lead byte; what follows still reads.
    EXPECT_NEAR(font.layout("\xe2\x82"
                            "Ab")
                    .width,
                font.layout("??Ab").width, 1e-4f);
    EXPECT_FLOAT_EQ(font.advance(U'\u00e9'), mark);
}

TEST(FontAtlas, BoldAndLargerFontsBake) {
    FontAtlas regular(FontAtlas::regularFontPath(), 24.0f);
    FontAtlas bold(FontAtlas::boldFontPath(), 24.0f);
    FontAtlas large(FontAtlas::regularFontPath(), 96.0f);
    EXPECT_GT(bold.layout("Best score").width, regular.layout("Best score").width);
    EXPECT_NEAR(large.layout("Best score").width, 4 * regular.layout("Best score").width, 4.0f);
    EXPECT_GT(std::size_t(large.width()) * std::size_t(large.height()),
              std::size_t(regular.width()) * std::size_t(regular.height()));
}

TEST(FontAtlas, BadFontsAndSizesAreRefusedWithThePath) {
    // The process id keeps test runs going on at the same time from sharing the file.
    auto notAFont =
        std::filesystem::temp_directory_path() / ("corvalin-not-a-font-" + std::to_string(getpid()) + ".ttf");
    // The temporary stream closes at the end of the statement, so the words are written out before
    // a font is opened from them.
    std::ofstream(notAFont) << "this is not a font, just some words";
    struct Case {
        std::string path;
        float size;
        std::string message;
    } cases[] = {
        {"/nonexistent/fonts/NoSuchFont.ttf", 32, "font: cannot open /nonexistent/fonts/NoSuchFont.ttf"},
        {notAFont.string(), 32, "font: not a TrueType font: " + notAFont.string()},
        {FontAtlas::regularFontPath(), 0, FontAtlas::regularFontPath()},
        {FontAtlas::regularFontPath(), -5, FontAtlas::regularFontPath()},
        {FontAtlas::regularFontPath(), 10000, FontAtlas::regularFontPath()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " at " + std::to_string(c.size));
        try {
            FontAtlas font(c.path, c.size);
            ADD_FAILURE() << "expected an error";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos);
        }
    }
    std::filesystem::remove(notAFont);
}

}  // namespace

// The outline plane: full within the radius of any pixel a glyph touches, nothing beyond one
// pixel more, and a glyph's quad grown by the margin holds its whole rim and none of another's.
TEST(FontAtlas, TheOutlineGrowsEachGlyphByItsRadiusAndStaysInItsMargin) {
    for (float size : {20.0f, 75.0f}) {
        SCOPED_TRACE(size);
        FontAtlas font(FontAtlas::boldFontPath(), size);
        const int w = font.width(), h = font.height();
        ASSERT_EQ(font.outline().size(), font.pixels().size());
        const float radius = font.outlineRadius();
        EXPECT_GE(radius, 3.0f);
        // The search below spans reach + 1 pixels each way, which covers the distance radius + 1.
        // With radius 3, reach is 4 and the window runs from -5 to 5, so a pixel that finds
        // nothing in it is farther than 4 from a glyph.
        const int reach = int(std::ceil(radius)) + 1;
        auto covered = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < w && y < h && font.pixels()[std::size_t(y * w + x)] > 0;
        };
        // Which grown quad each pixel belongs to: no pixel may be in two.
        std::vector<int> owner(std::size_t(w * h), -1);
        for (char c = '!'; c <= '~'; ++c) {
            // Texture coordinates times the atlas size give pixel edges, and lround removes the
            // float error. The margin then widens the quad on its four sides.
            const auto q = font.layout(std::string(1, c)).quads.at(0);
            const int m = font.outlineMargin();
            const int x0 = int(std::lround(q.u0 * float(w))) - m, x1 = int(std::lround(q.u1 * float(w))) + m;
            const int y0 = int(std::lround(q.v0 * float(h))) - m, y1 = int(std::lround(q.v1 * float(h))) + m;
            ASSERT_GE(x0, 0);
            ASSERT_GE(y0, 0);
            ASSERT_LE(x1, w);
            ASSERT_LE(y1, h);
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const std::size_t i = std::size_t(y * w + x);
                    float nearest = 1e9f;
                    for (int dy = -reach - 1; dy <= reach + 1; ++dy)
                        for (int dx = -reach - 1; dx <= reach + 1; ++dx)
                            if (covered(x + dx, y + dy)) nearest = std::min(nearest, std::hypot(float(dx), float(dy)));
                    // Between radius and radius + 1 no value is demanded, which leaves room for a
                    // soft edge.
                    if (nearest <= radius) {
                        ASSERT_EQ(font.outline()[i], 255) << c << " at " << x << "," << y;
                    } else if (nearest >= radius + 1) {
                        ASSERT_EQ(font.outline()[i], 0) << c << " at " << x << "," << y;
                    }
                    // Here -1 marks a pixel without an owner; otherwise the character's code is
                    // kept, so the message can name both glyphs.
                    ASSERT_EQ(owner[i], -1) << c << " and " << char(owner[i]) << " share " << x << "," << y;
                    owner[i] = c;
                }
        }
    }
}
