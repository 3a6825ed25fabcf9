/*
 * Checks when the hint to drag the tower is on screen by playing short tries with and without a
 * turn. Drags go through the pointer and key turns through the held key state, and each change is
 * read after at least one frame.
 */
#include "tests/app/GameFixture.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace {

class DragHintTest : public GameTest {
protected:
    engine::Text& hintText() { return textOf("UIDragHint.text"); }
    bool hintShown() { return hintText().isActive(); }
    // The hand is looked up beside the text, under the same parent, and its local position is what
    // moves.
    float handX() { return hintText().gameObject().parent()->find("hand")->transform.localPosition().x; }
    void turnByDrag() {
        engine::PointerState& p = session.world().pointer();
        p.press(200, 100);
        frames(1);
        p.moveTo(230, 100);
        frames(1);
        p.release(230, 100);
        frames(1);
    }
    void failAndPlayAgain() {
        scene().finishLevel(false);
        frames(1);
        ui().popUi();
        startLevel();
        frames(1);
    }
};

TEST_F(DragHintTest, ShowsOnLevelOneUntilTheFirstTurnAndAgainAfterAFailWithoutOne) {
    frames(1);
    EXPECT_FALSE(hintShown()) << "not on the main menu";
    startLevel();
    frames(1);
    ASSERT_TRUE(hintShown());
    float x = handX();
    frames(20);
    EXPECT_NE(handX(), x) << "the hand moves sideways";
    EXPECT_EQ(hintText().text, "hold and drag to turn the tower");

    turnByDrag();
    EXPECT_FALSE(hintShown());
    failAndPlayAgain();
    EXPECT_FALSE(hintShown()) << "a try in which the player turned the tower ends it";
    // No turn was made in the try that ends here, unlike the one before it, so this fail brings
    // the hint back.
    failAndPlayAgain();
    EXPECT_TRUE(hintShown()) << "a fail with no turn brings it back";
    session.world().turnKeys().right = true;
    frames(2);
    // Lets go of the key, which would otherwise stay held.
    session.world().turnKeys().release();
    EXPECT_FALSE(hintShown()) << "the keys turn the tower too";
}

TEST_F(DragHintTest, NeverShowsOncePastLevelOneNorInEndlessMode) {
    // Levels count from 0 here, so 1 is the second level.
    startLevel(1);
    frames(5);
    EXPECT_FALSE(hintShown()) << "level 2";
    ui().goBackMainMenu();
    // Back to the first level, so that the endless mode alone has to keep the hint away.
    PlayerData::ins->data.level = 0;
    ui().onClickStartEndlessGame();
    frames(5);
    EXPECT_FALSE(hintShown()) << "endless";
}

}  // namespace
