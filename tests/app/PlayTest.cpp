#include "tests/app/GameFixture.h"

#include "game/tower/CPieceGroup.h"
#include "game/screens/UIFail.h"
#include "render/layout/Letterbox.h"
#include "engine/audio/Vibration.h"

namespace {

TEST_F(GameTest, StartUpShowsTheMainMenuAndPlayStartsLevelOne) {
    EXPECT_TRUE(ui().panelMainMenu->activeSelf());
    EXPECT_FALSE(ui().hasPopUi());
    EXPECT_EQ(ui().finishedLevel, 0);
    EXPECT_EQ(ui().level, 1);
    EXPECT_FALSE(ball().gameObject().activeSelf()) << "no ball before the first game";
    EXPECT_TRUE(GameState::finished);
    startLevel();
    EXPECT_EQ(GameState::level, 1);
    EXPECT_EQ(GameState::maxFloor, 33);
    EXPECT_TRUE(ui().panelGameMenu->activeSelf());
    EXPECT_FALSE(ui().panelMainMenu->activeSelf());
    EXPECT_FLOAT_EQ(ballY(), 1.0f);
    EXPECT_EQ(played("button"), 1);
}

TEST_F(GameTest, ABounceSetsFiveAndTheFallCapsAtSeven) {
    startLevel();
    turnTowerTo(45);  // over the middle of a safe piece of the top floor
    int bounces = 0;
    // Stops at the first frame with an upward speed, because the exact value checked below holds
    // for that frame alone; one more would take off another 10/60.
    for (int i = 0; i < 60 && bounces == 0; ++i) {
        frames(1);
        if (ball().curSpeed > 0) ++bounces;
    }
    ASSERT_EQ(bounces, 1);
    EXPECT_FLOAT_EQ(ball().curSpeed, 5.0f - 10.0f / 60.0f) << "+5 at the contact, then one frame of fall";
    EXPECT_EQ(played("bounce"), 1);
    EXPECT_EQ(ball().animator->triggers.back(), "ballhit");

    putBall(80);  // far above everything: a free fall from rest
    ball().curSpeed = 0;
    // Gravity takes 10/60 off the speed per frame: 41 frames give -6.83 and the 42nd gives -7.
    // Uncapped, the 30 frames after that would reach -12.
    frames(41);
    EXPECT_NEAR(ball().curSpeed, -6.83f, 0.01f);
    frames(1);
    EXPECT_NEAR(ball().curSpeed, -7.0f, 1e-4f) << "0.7 s of fall";
    frames(30);
    EXPECT_FLOAT_EQ(ball().curSpeed, -7.0f);
}

TEST_F(GameTest, ADeadlyTouchFailsAndAContinueBreaksTheFloorAndWaits) {
    startLevel();
    turnTowerTo(45);
    floorAt(tower(), 0).pieces[1]->pType = CPiece::DEAD;  // the piece under the ball
    frames(40);
    ASSERT_TRUE(GameState::finished);
    EXPECT_EQ(top(), ui().panelFailMenu.get());
    EXPECT_EQ(played("clipTrap"), 1);
    EXPECT_EQ(played("failed"), 1);
    auto* fail = ui().panelFailMenu->getComponent<UIFail>();
    // The touch comes somewhere within the 40 frames, so the countdown from 5 has already lost a
    // fraction of a second.
    EXPECT_NEAR(fail->leftTime, 5.0f, 0.5f);

    float heldAt = ballY();
    frames(30);
    EXPECT_EQ(ballY(), heldAt) << "nothing moves on the fail screen";

    // The fail screen has to go first, since the ball does not move while an overlay is open.
    ui().popUi();
    ui().continueGame();
    EXPECT_FALSE(GameState::finished);
    EXPECT_EQ(tower().getDestroyedFloorLevel(), 0) << "the floor under the ball broke";
    EXPECT_EQ(ball().curSpeed, 0);
    // 178 frames and then 4 more, 3.03 s in all, put the end of the 3 s wait between the two
    // checks.
    frames(178);
    EXPECT_EQ(ballY(), heldAt) << "still waiting at 2.97 s";
    frames(4);
    EXPECT_LT(ballY(), heldAt) << "falling after 3 s";
}

TEST_F(GameTest, TheTargetPassesAndThePassScreenComesTwoSecondsLater) {
    startLevel();
    tower().expandLevel(40);
    // Floors lie one unit apart going down from 0, so the last of the 33 is at -32 and the ball
    // starts 0.6 above it.
    putBall(-32 + 0.6f);  // just over the target floor; every floor above breaks
    int frame = 0, passedAt = -1;
    while (frame < 300 && !top()) {
        frames(1);
        ++frame;
        // Keeps the first finished frame while the loop runs on until a screen is stacked, so the
        // difference is the delay between the two.
        if (passedAt < 0 && GameState::finished) passedAt = frame;
    }
    ASSERT_GE(passedAt, 0);
    EXPECT_EQ(top(), ui().panelPass.get());
    EXPECT_NEAR(frame - passedAt, 120, 1) << "2 s after the touch";
    EXPECT_EQ(GameState::progress, 1.0f);
}

TEST_F(GameTest, FloorsPassedWithoutATouchScoreLevelTwiceThriceAndArmThePower) {
    startLevel(6);  // level 7
    putBall(-4.5f);  // floors 0 to 4 are now all above the ball, untouched
    frames(1);
    // The multiplier goes 1, 2, 3 and then stays at 3, so at level 7 the four counted floors give
    // 63 points.
    EXPECT_EQ(GameState::score, 7 + 14 + 21 + 21);
    EXPECT_EQ(GameState::nohitpass, 4);
    EXPECT_TRUE(ball().powerstate);
    EXPECT_EQ(tower().getDestroyedFloorLevel(), 4);

    // The next touch smashes its floor instead of bouncing off it.
    CPieceGroup& next = floorAt(tower(), 5);
    // Pieces already there are made safe and empty slots skipped; the full ring added next closes
    // the gaps. At whatever angle the tower stands, the ball then meets a safe piece and can
    // neither drop through nor fail.
    for (auto& p : next.pieces)
        if (p) p->pType = CPiece::SAFE;
    CPieceGroup::Slots solid(12);
    for (auto& s : solid) s.emplace().ptype = CPiece::SAFE;
    next.addFloor(solid);  // no gap anywhere on floor 5
    int scoreBefore = GameState::score;
    for (int i = 0; i < 60 && !next.destroyed; ++i) frames(1);
    EXPECT_TRUE(next.destroyed);
    EXPECT_FALSE(ball().powerstate);
    // A bounce sets 5 and one frame of fall leaves 4.83, so this bound shows that the smash threw
    // the ball up as well.
    EXPECT_GT(ball().curSpeed, 4.5f);
    EXPECT_EQ(GameState::score, scoreBefore + 7) << "nohitpass restarted at the touch: 1 x level";
}

TEST_F(GameTest, TimedPowerFallsThroughSafeAndDeadlyPieces) {
    startLevel();
    turnTowerTo(45);
    CPieceGroup& top0 = floorAt(tower(), 0);
    top0.addPower(45 - 0);  // the item's own frame puts it at angle 0, then turned by pos
    for (int i = 0; i < 60 && !ball().isPowering(); ++i) frames(1);
    ASSERT_TRUE(ball().isPowering());
    EXPECT_TRUE(ball().powerstate);
    EXPECT_TRUE(ball().powerEffect->activeSelf());
    EXPECT_EQ(played("speedUp"), 1);
    // Done after the power has begun, so that touching any of these pieces without it would end
    // the level.
    for (auto& g : tower().groups)
        for (auto& p : g->pieces)
            if (p && p->getType() == CPiece::SAFE) p->pType = CPiece::DEAD;
    float before = ballY();
    frames(30);
    EXPECT_FALSE(GameState::finished) << "deadly pieces do nothing in timed power";
    // More than one unit is further than the distance between two floors, so the ball has crossed
    // the height of at least one.
    EXPECT_LT(ballY(), before - 1.0f);
    EXPECT_LT(ball().curSpeed, 0) << "no bounce either";
}

class RecordingVibration final : public engine::Vibration {
public:
    void vibrate(int milliseconds) override { buzzes.push_back(milliseconds); }
    std::vector<int> buzzes;
};

// Where the device vibrates: a short buzz at a fail, a light tick at a smash, and neither with
// the sound effects switched off.
TEST_F(GameTest, AFailBuzzesAndASmashTicksWithTheSoundEffects) {
    RecordingVibration motor;
    session.world().setVibration(&motor);
    for (bool effects : {true, false}) {
        motor.buzzes.clear();
        PlayerData::ins->data.effectOn = effects;
        startLevel(6);
        putBall(-4.5f);  // four floors passed untouched: the power is armed
        frames(1);
        ASSERT_TRUE(ball().powerstate);
        CPieceGroup& next = floorAt(tower(), 5);
        CPieceGroup::Slots solid(12);
        for (auto& slot : solid) slot.emplace().ptype = CPiece::SAFE;
        next.addFloor(solid);
        for (int i = 0; i < 60 && !next.destroyed; ++i) frames(1);
        ASSERT_TRUE(next.destroyed) << "the smash";
        const float ballAt = ballY();
        for (const auto& floor : tower().groups)
            if (floor && !floor->destroyed && floor->transform().localPosition().y < ballAt)
                for (auto& piece : floor->pieces)
                    if (piece) piece->pType = CPiece::DEAD;
        for (int i = 0; i < 120 && !GameState::finished; ++i) frames(1);
        ASSERT_EQ(top(), ui().panelFailMenu.get()) << "the fail";
        if (effects) {
            // Every deadly piece the ball touches says so, as its sound does.
            std::vector<int> expected(std::size_t(played("failed")), CBall::kFailBuzzMilliseconds);
            expected.insert(expected.begin(), CBall::kSmashTickMilliseconds);
            EXPECT_EQ(motor.buzzes, expected);
        } else {
            EXPECT_TRUE(motor.buzzes.empty());
        }
        ui().goBackMainMenu();
    }
    session.world().setVibration(nullptr);
}

TEST_F(GameTest, DragTurnsTheTowerBySensitivityAndNotUnderAnOverlay) {
    startLevel();
    engine::PointerState& pointer = session.world().pointer();
    struct Case {
        int sensitivity;
        float degreesPer10px;
    } cases[] = {{5, -7}, {0, -2}};
    // Dragging right turns the tower the negative way, by 0.7 degrees a pixel at sensitivity 5 and
    // 0.2 at 0, so a setting of 0 still turns it.
    for (const auto& c : cases) {
        PlayerData::ins->data.mouseSensitivity = c.sensitivity;
        pointer.press(200, 100);
        frames(1);
        float before = tower().transform().localEulerAngles().y;
        pointer.moveTo(210, 100);
        frames(1);
        // Subtracting the turn can leave the range in which the angle is reported, so the expected
        // value is normalised too.
        EXPECT_NEAR(tower().transform().localEulerAngles().y, engine::normalizeDegrees(before + c.degreesPer10px), 1e-3f);
        pointer.release(210, 100);
        frames(1);
    }
    // Press and release in one frame: no drag follows.
    pointer.press(100, 100);
    pointer.release(100, 100);
    frames(1);
    EXPECT_FALSE(scene().mouseDown);

    pointer.press(200, 100);
    frames(1);
    // The pause opens with the pointer still down. At the sensitivity of 0 left by the last case,
    // the 100 pixels below would otherwise turn the tower 20 degrees.
    ui().pushUi(ui().panelPause.get());
    float still = tower().transform().localEulerAngles().y;
    float held = ballY();
    pointer.moveTo(300, 100);
    frames(5);
    EXPECT_EQ(tower().transform().localEulerAngles().y, still);
    EXPECT_EQ(ballY(), held) << "the ball waits under an overlay";
}

// The drag is measured in the window's screen units: a high-DPI window (twice the pixels) turns
// by the same degrees for the same move of the mouse as a plain one.
TEST_F(GameTest, DragTurnsByScreenUnitsNotFramebufferPixels) {
    startLevel();
    engine::PointerState& pointer = session.world().pointer();
    struct Case {
        int framebufferWidth, framebufferHeight;
    } cases[] = {{540, 960}, {1080, 1920}, {1620, 2880}};
    for (const auto& c : cases) {
        session.world().screenWidth = c.framebufferWidth;
        session.world().screenHeight = c.framebufferHeight;
        auto moveTo = [&](double cursorX, bool press) {
            float x, y;
            render::Letterbox::cursorToViewport(cursorX, 600, 540, 960, c.framebufferWidth, c.framebufferHeight, x, y);
            pointer.pixelsPerDp = render::Letterbox::pixelsPerScreenUnit(540, c.framebufferWidth);
            press ? pointer.press(x, y) : pointer.moveTo(x, y);
        };
        moveTo(200, true);
        frames(1);
        float before = tower().transform().localEulerAngles().y;
        moveTo(210, false);  // ten screen units at sensitivity 5
        frames(1);
        EXPECT_NEAR(engine::normalizeDegrees(tower().transform().localEulerAngles().y - before + 180) - 180, -7, 1e-3f)
            << "framebuffer " << c.framebufferWidth << " wide";
        pointer.release(pointer.x, pointer.y);
        frames(1);
    }
}

// A held key turns the tower as a steady drag of 200 pixels a second: the same degrees a second
// at any frame rate, by the sensitivity setting, and not under an overlay.
TEST_F(GameTest, HeldTurnKeysTurnTheTowerAtOneRateAtEveryFrameRate) {
    startLevel();
    engine::TurnKeys& keys = session.world().turnKeys();
    struct Case {
        bool left, right;
        int framesPerSecond;
        int sensitivity;
        float degrees;  // after one second held
    } cases[] = {
        {false, true, 60, 5, -140}, {false, true, 30, 5, -140}, {false, true, 144, 5, -140},
        {true, false, 60, 5, 140},  {true, false, 60, 0, 40},   {true, true, 60, 5, 0},
    };
    for (const auto& c : cases) {
        PlayerData::ins->data.mouseSensitivity = c.sensitivity;
        keys.left = c.left;
        keys.right = c.right;
        scene().setDelayPlay();  // the ball waits, so nothing ends the level meanwhile
        float before = tower().transform().localEulerAngles().y;
        for (int i = 0; i < c.framesPerSecond; ++i) session.step(nullptr, 1.0 / c.framesPerSecond);
        keys.release();
        float turned = tower().transform().localEulerAngles().y;
        EXPECT_NEAR(engine::normalizeDegrees(turned - before - c.degrees + 180) - 180, 0, 0.05f)
            << c.framesPerSecond << " frames a second, left " << c.left << " right " << c.right;
    }
    ui().pushUi(ui().panelPause.get());
    float still = tower().transform().localEulerAngles().y;
    keys.right = true;
    frames(30);
    EXPECT_EQ(tower().transform().localEulerAngles().y, still);
}

TEST_F(GameTest, ACollectedDiamondPaysEvenWhenThePlayerGoesHomeAtOnce) {
    startLevel();
    turnTowerTo(45);
    floorAt(tower(), 0).addDiamond(45);
    // Stops while the reward is still pending, so going home is what has to pay it. The amount is
    // checked as a range, 5 to 9.
    for (int i = 0; i < 60 && ball().pendingDiamondRewards() == 0; ++i) frames(1);
    ASSERT_EQ(ball().pendingDiamondRewards(), 1);
    EXPECT_EQ(played("diamond"), 1);
    ui().goBackMainMenu();
    EXPECT_GE(PlayerData::ins->data.diamond, 5);
    EXPECT_LE(PlayerData::ins->data.diamond, 9);
    EXPECT_TRUE(ui().panelMainMenu->activeSelf());
}

TEST_F(GameTest, TheCameraNeverRisesDuringAGame) {
    startLevel();
    engine::GameObject* camera = scene().camera.get();
    float lowest = camera->transform.position().y;
    for (int i = 0; i < 600; ++i) {
        turnTowerTo(300);  // over the top floor's gap and whatever lies below
        frames(1);
        float y = camera->transform.position().y;
        ASSERT_LE(y, lowest + 1e-5f) << "frame " << i;
        lowest = y;
        if (GameState::finished) break;
    }
    // Without this check a camera that never moved would pass the loop above.
    EXPECT_LT(lowest, 1.0f) << "it followed the ball down";
}

}  // namespace
