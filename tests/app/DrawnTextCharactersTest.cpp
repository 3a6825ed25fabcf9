#include <set>
#include <string>

#include "engine/ui/Text.h"
#include "render/text/FontAtlas.h"
#include "session/AutoPlayer.h"
#include "tests/app/GameFixture.h"

namespace {

// The page ships its fonts cut to the characters the atlas bakes: every text the game draws must
// stay within them, or it would draw '?' (and, on the page, find no glyph).
class DrawnTextCharactersTest : public GameTest {
protected:
    void collectShownTexts() {
        for (const auto& object : session.world().objects()) {
            if (!object->activeInHierarchy()) continue;
            if (auto* text = object->getComponent<engine::Text>()) shown.insert(text->text);
        }
    }
    static bool baked(unsigned char c) {
        return c == '\n' || (c >= render::FontAtlas::kFirstChar && c <= render::FontAtlas::kLastChar);
    }
    std::set<std::string> shown;
};

TEST_F(DrawnTextCharactersTest, EveryScreenAndWhatPlayWritesOnItUsesOnlyTheBakedCharacters) {
    // Every panel over the game, each as the game opens it.
    const std::vector<engine::GameObject*> panels = {
        ui().panelStore.get(), ui().panelConfig.get(), ui().panelDaySign.get(), ui().panelDoBuy.get(),
        ui().panelPause.get(), ui().panelFailMenu.get(), ui().panelPass.get(), ui().panelUnlockTip.get()};
    frames(2);
    collectShownTexts();
    for (engine::GameObject* panel : panels) {
        ASSERT_NE(panel, nullptr);
        ui().pushUi(panel);
        frames(2);
        collectShownTexts();
        ui().clearUi();
    }
    // Play as a player does, with fails, continues, passes and the score's popups.
    AutoPlayer player{session};
    startLevel(19);
    for (int i = 0; i < 1200; ++i) {
        player.beforeFrame();
        frames(1);
        if (i == 400) scene().finishLevel(false);
        if (i == 800) scene().finishLevel(true);
        if (i % 10 == 0) collectShownTexts();
    }
    ASSERT_GT(shown.size(), 30u) << "the screens' texts were seen";
    for (const std::string& text : shown) {
        for (char c : text) {
            EXPECT_TRUE(baked(static_cast<unsigned char>(c)))
                << "\"" << text << "\" has a character the fonts lack (byte " << int(static_cast<unsigned char>(c)) << ")";
        }
    }
}

}  // namespace
