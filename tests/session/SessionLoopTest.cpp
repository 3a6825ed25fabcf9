#include <optional>
#include <string>
#include <vector>

#include "session/Hands.h"
#include "session/LevelEndSubscription.h"
#include "tests/app/GameFixture.h"

namespace {

// Hands that say what they were asked and when, and give up after so many frames.
class LoggingHands : public Hands {
public:
    LoggingHands(engine::World& world, int frames) : world_(world), frames_(frames) {}
    bool beforeFrame() override {
        log.push_back("before " + std::to_string(world_.frameCount()));
        return frames_-- > 0;
    }
    void afterFrame() override { log.push_back("after " + std::to_string(world_.frameCount())); }
    std::vector<std::string> log;

private:
    engine::World& world_;
    int frames_;
};

using SessionLoopTest = GameTest;

// One frame of whoever plays: asked before it, told after it, however many steps the frame takes;
// hands with nothing more to play stop the frame before it runs.
TEST_F(SessionLoopTest, HandsAreAskedBeforeEachFrameAndToldAfterItUntilTheyAreDone) {
    engine::World& world = session.world();
    const uint64_t start = world.frameCount();
    LoggingHands hands(world, 2);
    EXPECT_TRUE(session.step(&hands));
    EXPECT_TRUE(session.step(&hands, 0.05));  // three of the engine's steps
    EXPECT_FALSE(session.step(&hands));
    EXPECT_EQ(world.frameCount(), start + 4);
    auto at = [start](const char* what, uint64_t frames) { return what + std::to_string(start + frames); };
    EXPECT_EQ(hands.log, (std::vector<std::string>{at("before ", 0), at("after ", 1), at("before ", 1),
                                                   at("after ", 4), at("before ", 4)}));
    EXPECT_TRUE(session.step());  // nobody plays: the game goes on
    EXPECT_EQ(world.frameCount(), start + 5);
}

// Everyone listening hears every level's end, until their subscription goes; the session counts.
TEST_F(SessionLoopTest, EveryListenerHearsALevelEndWhileItsSubscriptionLives) {
    startLevel();
    std::vector<std::string> heard;
    auto listener = [&](const std::string& name) {
        return [&heard, name](bool success) { heard.push_back(name + (success ? " pass" : " fail")); };
    };
    LevelEndSubscription first = session.onLevelEnded(listener("1"));
    std::optional<LevelEndSubscription> second = session.onLevelEnded(listener("2"));
    scene().finishLevel(false);
    second.reset();
    LevelEndSubscription moved = std::move(first);  // still listening, under its new name
    scene().finishLevel(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"1 fail", "2 fail", "1 pass"}));
    EXPECT_EQ(session.levelsFailed(), 1);
    EXPECT_EQ(session.levelsPassed(), 1);
}

// The built-in player looks ahead with the ball's own step: the fall it foresees is the ball's.
TEST_F(SessionLoopTest, TheBallFallsFrameByFrameAsItsFallStepSays) {
    startLevel();
    putBall(80);  // far above everything: a free fall from rest to the top speed and on
    ball().curSpeed = 0;
    CBall::Fall foreseen{ballY(), 0};
    for (int i = 0; i < 60; ++i) {
        foreseen = CBall::fallStep(foreseen, Config::ins->ball, engine::World::kFixedStep);
        frames(1);
        ASSERT_EQ(ballY(), foreseen.y) << "frame " << i;
        ASSERT_EQ(ball().curSpeed, foreseen.speed) << "frame " << i;
    }
    EXPECT_EQ(foreseen.speed, -Config::ins->ball.maxSpeed);
}

}  // namespace
