// The floating scores of a streak never cover the game bar's texts, and never show over a screen.
#include <algorithm>
#include <vector>

#include "GameFixture.h"
#include "game/effects/ScoreAni.h"
#include "render/layout/FontSet.h"
#include "render/layout/UiDrawList.h"
#include "render/layout/UiMetrics.h"

namespace {

using render::UiPrimitive;

// Y grows upwards here, so top is the larger value.
struct PopupExtent {
    float left, bottom, right, top;
    // The comparisons are strict, so boxes that only share an edge do not overlap: one ending at x
    // 10 and another starting at x 10 are apart.
    bool overlaps(const PopupExtent& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

// The extent starts inside out, so the first glyph sets all four sides. Without glyphs it would
// stay that way, which is why drawn passes only primitives that have some. In a glyph quad y0 is
// the upper edge and y1 the lower.
PopupExtent glyphExtent(const UiPrimitive& p) {
    PopupExtent e{1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& q : p.glyphs)
        e = {std::min(e.left, q.x0), std::min(e.bottom, q.y1), std::max(e.right, q.x1), std::max(e.top, q.y0)};
    return e;
}

class ScorePopupTest : public GameTest {
protected:
    // The drawn glyphs of each shown text: the floating scores and the game bar's.
    void drawn(std::vector<PopupExtent>& popups, std::vector<PopupExtent>& bar) {
        engine::World& world = session.world();
        const render::UiMetrics metrics(world.screenWidth, world.screenHeight);
        const std::vector<UiPrimitive> list = render::UiDrawList::build(world, metrics, fonts, world.time());
        for (const auto& object : world.objects()) {
            const auto* text = object->getComponent<engine::Text>();
            if (!text || !text->enabled || text->text.empty() || !object->activeInHierarchy()) continue;
            const render::Box box = metrics.toPixels(render::UiMetrics::widgetBox(*text));
            // A primitive is matched to its text by the centre of its box. Exact float equality
            // works because the list and this box come from the same metrics object.
            for (const UiPrimitive& p : list)
                if (p.kind == UiPrimitive::Kind::Glyphs && p.box.centerX == box.centerX &&
                    p.box.centerY == box.centerY && !p.glyphs.empty()) {
                    if (object->getComponent<ScoreAni>())
                        popups.push_back(glyphExtent(p));
                    else if (object->parent() == ui().panelGameMenu.get() ||
                             object->parent() == ui().panelNormalGameUi.get())
                        bar.push_back(glyphExtent(p));
                    break;
                }
        }
    }
    render::FontSet fonts;
};

TEST_F(ScorePopupTest, AStreaksPopupsNeverCoverTheScoreOrTheBar) {
    startLevel(40);
    // Set after startLevel, which puts the score back to zero.
    GameState::score = 88888;  // five wide digits
    int seen = 0;
    for (int frame = 0; frame < 90; ++frame) {
        // Six pairs start, at frames 0, 15, 30, 45, 60 and 75. Each lives about 60 frames, so up
        // to four pairs are in the air together.
        if (frame % 15 == 0) {
            ui().playScoreAni(8888);
            ui().playExtraScoreAni(88);
        }
        frames(1);
        std::vector<PopupExtent> popups, bar;
        drawn(popups, bar);
        ASSERT_GE(bar.size(), 3u) << "level, best and score";
        for (const PopupExtent& p : popups) {
            ++seen;
            for (const PopupExtent& b : bar)
                ASSERT_FALSE(p.overlaps(b)) << "frame " << frame << ": " << p.left << "," << p.bottom << "-" << p.right
                                            << "," << p.top << " over " << b.left << "," << b.bottom << "-" << b.right << "," << b.top;
        }
    }
    // Guards against an empty pass: with no popups found, the overlap loop would check nothing.
    EXPECT_GT(seen, 100);
}

TEST_F(ScorePopupTest, PopupsHideWhileAScreenIsOpenAndRiseOnToTheirEnd) {
    startLevel(3);
    ui().playScoreAni(1);
    frames(10);
    scene().finishLevel(false);  // the ball touched a deadly piece
    // This one starts with the fail screen already open, while the first was rising before it.
    // Both must stay hidden.
    ui().playExtraScoreAni(2);
    frames(1);
    std::vector<PopupExtent> popups, bar;
    drawn(popups, bar);
    EXPECT_TRUE(popups.empty()) << "nothing over the fail screen";
    int alive = 0;
    // Counts the components rather than the drawn glyphs, so hidden popups are still found.
    for (engine::GameObject* child : ui().gameObject().children()) alive += child->getComponent<ScoreAni>() != nullptr;
    EXPECT_EQ(alive, 2);
    // By now the older popup has had 71 frames and the newer 61, both past their 60, so hiding
    // must not have stopped their clocks.
    frames(60);
    alive = 0;
    for (engine::GameObject* child : ui().gameObject().children()) alive += child->getComponent<ScoreAni>() != nullptr;
    EXPECT_EQ(alive, 0) << "each still gone after its second";
}

}  // namespace
