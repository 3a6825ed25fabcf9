/*
 * Checks when the steps of a sequence run as the world is stepped at 60 frames a second, and what
 * ends a sequence early. Steps are queued on a component by chained calls and run later, from
 * world.step(), so each test builds a chain, advances some frames and then looks at what was
 * recorded.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace {

class Owner : public Behaviour<Owner> {};

class SequenceTest : public ::testing::Test {
protected:
    SequenceTest() {
        world.finishLoading();
        owner = world.createObject("owner")->addComponent<Owner>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(1 / 60.f);
    }
    World world;
    Owner* owner;
    std::vector<uint64_t> firedAt;
};

TEST_F(SequenceTest, WaitsCountFromTheFrameAfterTheStartAndKeepRealTime) {
    // Started inside frame 1, as game code does.
    class Starter : public Behaviour<Starter> {
    public:
        std::vector<uint64_t>* log = nullptr;
        void start() override {
            auto& w = world();
            startSequence().wait(0.5f).then([this, &w] { log->push_back(w.frameCount()); })
                .wait(1.5f).then([this, &w] { log->push_back(w.frameCount()); });
        }
    };
    // Setting log after addComponent() is soon enough: only the queued steps read it, the first of
    // them 0.5 s later.
    world.createObject("s")->addComponent<Starter>()->log = &firedAt;
    // At 60 frames a second the waits last 30 and 90 frames, so the steps fall in frames 1 + 30 =
    // 31 and 31 + 90 = 121.
    frames(200);
    // 0.5 s and 2 s after the starting frame.
    EXPECT_EQ(firedAt, (std::vector<uint64_t>{31, 121}));
}

TEST_F(SequenceTest, StepsBeforeTheFirstWaitRunAtTheEndOfTheStartingFrame) {
    int ran = 0;
    owner->startSequence().then([&] { ++ran; }).wait(1).then([&] { ++ran; });
    EXPECT_EQ(ran, 0);
    frames(1);
    EXPECT_EQ(ran, 1);
}

TEST_F(SequenceTest, DeactivatingTheOwnerCutsTheRestShort) {
    int ran = 0;
    owner->startSequence()
        .then([&] {
            ++ran;
            owner->gameObject().setActive(false);  // the step under way completes
            ++ran;
        })
        .wait(0.1f)
        .then([&] { ++ran; });
    frames(2);
    owner->gameObject().setActive(true);
    // 30 frames are 0.5 s, well past the 0.1 s wait: a sequence that resumed with its owner would
    // bring ran to 3.
    frames(30);
    EXPECT_EQ(ran, 2);
}

TEST_F(SequenceTest, RemovingTheOwnerStopsItsSequences) {
    int ran = 0;
    owner->startSequence().wait(0.1f).then([&] { ++ran; });
    world.destroy(&owner->gameObject());
    frames(30);
    EXPECT_EQ(ran, 0);
}

TEST_F(SequenceTest, LoopRepeatsFromItsMarkWithFreshWaitLengths) {
    std::vector<double> times;
    int draws = 0;
    // The wait is given as a function, so its length is asked for on each pass: 0.5 s first, then
    // 0.25 s. The -1 comes before the mark and must be logged once.
    owner->startSequence()
        .then([&] { times.push_back(-1); })
        .loopFromHere()
        .wait([&] { return ++draws == 1 ? 0.5f : 0.25f; })
        .then([&] { times.push_back(world.time()); })
        .loop();
    frames(55);  // 0.92 s: the third wait ends at 1.0
    ASSERT_EQ(times.size(), 3u);
    EXPECT_EQ(times[0], -1);
    EXPECT_NEAR(times[1], 0.5, 1e-4);
    EXPECT_NEAR(times[2], 0.75, 1e-4);
}

}  // namespace
