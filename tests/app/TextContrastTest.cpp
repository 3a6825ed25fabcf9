// Every text of the main menu, the game bar and the result screens reads at 4.5:1 against what is
// around it, in the frame the real renderer draws, over the backgrounds of three levels.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "OffscreenGl.h"
#include "engine/core/World.h"
#include "game/flow/GameState.h"
#include "render/gl/Renderer.h"
#include "render/gl/UiRenderer.h"
#include "render/layout/Contrast.h"
#include "render/layout/FontSet.h"
#include "render/layout/UiDrawList.h"
#include "render/layout/UiMetrics.h"

namespace {

using engine::Color;
using render::Contrast;
using render::UiPrimitive;

constexpr int kWidth = 540, kHeight = 960;
// "Around a text": the pixels no glyph of it touches within this many pixels of one that does.
constexpr float kRing = 2;

struct Frame {
    std::vector<std::uint8_t> rgba;  // top row first
    Color at(int x, int yUp) const {
        const std::uint8_t* p = &rgba[(std::size_t(kHeight - 1 - yUp) * kWidth + std::size_t(x)) * 4];
        return Color::from8bit(p[0], p[1], p[2]);
    }
    float alpha(int x, int yUp) const { return rgba[(std::size_t(kHeight - 1 - yUp) * kWidth + std::size_t(x)) * 4 + 3] / 255.0f; }
};

struct Reading {
    std::string what;
    float lowest = 21;   // the weakest contrast around the text
    int ringPixels = 0;  // how many pixels were looked at
};

bool inside(const engine::GameObject* o, const engine::GameObject* panel) {
    for (; o; o = o->parent())
        if (o == panel) return true;
    return false;
}

class TextContrastTest : public GameTest {
protected:
    void SetUp() override {
        if (!gl.available()) GTEST_SKIP() << "no surfaceless OpenGL context here";
        session.world().screenWidth = kWidth;
        session.world().screenHeight = kHeight;
        renderer = std::make_unique<render::Renderer>();
        masks = std::make_unique<render::UiRenderer>();
    }

    Frame draw() {
        renderer->render(session.world(), kWidth, kHeight);
        return {gl.read()};
    }
    // Where one text's glyphs alone cover the frame: drawn white, without their outline, on nothing.
    Frame coverageOf(UiPrimitive p) {
        p.outline = false;
        p.color = {1, 1, 1, 1};
        glViewport(0, 0, kWidth, kHeight);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        masks->draw({p}, kWidth, kHeight, fonts.generation(), {});
        return {gl.read()};
    }

    // Each shown text under the panels, measured against the ring of pixels around its glyphs.
    std::vector<Reading> readTexts(const std::vector<const engine::GameObject*>& panels) {
        engine::World& world = session.world();
        const render::UiMetrics metrics(kWidth, kHeight);
        const std::vector<UiPrimitive> drawn = render::UiDrawList::build(world, metrics, fonts, world.time());
        const Frame frame = draw();
        std::vector<Reading> out;
        for (const auto& object : world.objects()) {
            const auto* text = object->getComponent<engine::Text>();
            if (!text || !text->enabled || text->text.empty() || !object->activeInHierarchy()) continue;
            if (std::none_of(panels.begin(), panels.end(), [&](auto* p) { return inside(object.get(), p); })) continue;
            const render::Box box = metrics.toPixels(render::UiMetrics::widgetBox(*text));
            auto found = std::find_if(drawn.begin(), drawn.end(), [&](const UiPrimitive& p) {
                return p.kind == UiPrimitive::Kind::Glyphs && p.box.centerX == box.centerX &&
                       p.box.centerY == box.centerY && p.box.halfWidth == box.halfWidth;
            });
            if (found == drawn.end()) continue;  // hidden under an opaque panel
            out.push_back(measure(frame, coverageOf(*found), object->name + " \"" + text->text + "\""));
        }
        return out;
    }

    static Reading measure(const Frame& frame, const Frame& glyphs, const std::string& what) {
        Reading r{what};
        // Only the box of the glyphs and the ring need looking at.
        int left = kWidth, right = -1, bottom = kHeight, top = -1;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (glyphs.alpha(x, y) > 0)
                    left = std::min(left, x), right = std::max(right, x), bottom = std::min(bottom, y),
                    top = std::max(top, y);
        const int reach = int(kRing);
        left = std::max(0, left - reach), right = std::min(kWidth - 1, right + reach);
        bottom = std::max(0, bottom - reach), top = std::min(kHeight - 1, top + reach);
        // The text's own colour as drawn: the mean of the pixels it covers fully.
        float red = 0, green = 0, blue = 0;
        int solid = 0;
        for (int y = bottom; y <= top; ++y)
            for (int x = left; x <= right; ++x)
                if (glyphs.alpha(x, y) >= 0.98f) {
                    Color c = frame.at(x, y);
                    red += c.r, green += c.g, blue += c.b, ++solid;
                }
        if (solid == 0) return r;
        const Color ink{red / float(solid), green / float(solid), blue / float(solid), 1};
        for (int y = bottom; y <= top; ++y)
            for (int x = left; x <= right; ++x) {
                if (glyphs.alpha(x, y) > 0) continue;
                bool near = false;
                for (int dy = -reach; dy <= reach && !near; ++dy)
                    for (int dx = -reach; dx <= reach && !near; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        near = float(dx * dx + dy * dy) <= kRing * kRing && nx >= 0 && ny >= 0 && nx < kWidth &&
                               ny < kHeight && glyphs.alpha(nx, ny) > 0;
                    }
                if (!near) continue;
                ++r.ringPixels;
                r.lowest = std::min(r.lowest, Contrast::ratio(ink, frame.at(x, y)));
            }
        return r;
    }

    void expectReadable(const std::vector<Reading>& readings, const std::string& screen, size_t atLeast) {
        EXPECT_GE(readings.size(), atLeast) << screen << ": too few texts found";
        for (const Reading& r : readings) {
            EXPECT_GT(r.ringPixels, 0) << screen << ": " << r.what;
            EXPECT_GE(r.lowest, Contrast::kReadable) << screen << ": " << r.what;
        }
    }

    OffscreenGl gl{kWidth, kHeight};
    std::unique_ptr<render::Renderer> renderer;
    std::unique_ptr<render::UiRenderer> masks;
    render::FontSet fonts;
};

TEST_F(TextContrastTest, EveryTextReadsOverTheBackgroundsOfThreeLevels) {
    // Mint, lagoon and dusk: the two palest skies and the darkest.
    for (int level : {3, 6, 12}) {
        SCOPED_TRACE("level " + std::to_string(level));
        PlayerData::ins->data.diamond = 120;
        PlayerData::ins->data.dayLife = 2;
        startLevel(level - 1);
        ui().goBackMainMenu();
        frames(2);
        expectReadable(readTexts({ui().panelMainMenu.get()}), "main menu", 10);

        startLevel(level - 1);
        GameState::score = 1234;
        frames(2);
        expectReadable(readTexts({ui().panelGameMenu.get()}), "game bar", 5);

        scene().finishLevel(false);
        frames(2);
        expectReadable(readTexts({ui().panelFailMenu.get()}), "fail screen", 5);

        startLevel(level - 1);
        scene().finishLevel(true);
        frames(150);
        ASSERT_EQ(top(), ui().panelPass.get());
        expectReadable(readTexts({ui().panelPass.get()}), "level-passed screen", 4);
    }
}

}  // namespace
