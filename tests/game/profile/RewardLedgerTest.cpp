/*
 * Checks that a promised reward is held until its delay has run or a payout is forced, and then
 * reaches the profile's diamonds a single time. The fixture creates the ledger before start()
 * wakes the scene, and the tests move time by stepping frames of 1/60 second.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "game/profile/RewardLedger.h"
#include "tests/game/profile/ProfileWorld.h"

namespace {

// The ledger stands on its own beside the profile: no screen manager in this world.
class RewardLedgerTest : public ::testing::Test {
protected:
    RewardLedgerTest() {
        ledger = world.world.createObject("rewards")->addComponent<RewardLedger>();
        world.start()->data.diamond = 0;
    }
    int32_t diamonds() const { return world.player->data.diamond; }

    ProfileWorld world;
    RewardLedger* ledger = nullptr;
};

TEST_F(RewardLedgerTest, PaysIntoTheProfileWhenTheDiamondsLandAndOnlyOnce) {
    ASSERT_EQ(RewardLedger::ins, ledger);
    int asked = 0;
    const int id = ledger->promiseReward([&asked] {
        ++asked;
        return 7;
    });
    // Stops two frames short of the delay, and the four frames below end two past it, so rounding
    // in the summed steps cannot decide the result.
    world.frames(int(RewardLedger::kRewardDelay * 60) - 2);
    EXPECT_EQ(diamonds(), 0);
    EXPECT_EQ(asked, 0) << "the amount is drawn when it is paid";
    EXPECT_TRUE(ledger->owesReward(id));
    world.frames(4);
    EXPECT_EQ(diamonds(), 7);
    EXPECT_FALSE(ledger->owesReward(id));
    EXPECT_FALSE(ledger->payReward(id)) << "already paid";
    world.frames(120);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(diamonds(), 7);
}

TEST_F(RewardLedgerTest, PaysWhatIsOwedAtOnceOnShutdownStoppingAtTheTop) {
    // Leaves room for 5: the first 4 fits, the second would overflow.
    world.player->data.diamond = INT32_MAX - 5;
    ledger->promiseReward([] { return 4; });
    ledger->promiseReward([] { return 4; }, 60);
    EXPECT_EQ(ledger->owedRewards(), 2);
    ledger->payOwedRewards();
    EXPECT_EQ(ledger->owedRewards(), 0);
    EXPECT_EQ(diamonds(), INT32_MAX);
    world.frames(90);
    EXPECT_EQ(diamonds(), INT32_MAX);
}

}  // namespace
