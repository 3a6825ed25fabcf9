/*
 * Pins how the mediation chooses among adapters: it keeps them sorted by adOrder(), asks them in
 * that order and hands the callback to the first ready one. CountingAdapter plays the networks,
 * with a fixed readiness, counters and an optional journal of calls. The mediation is one shared
 * object that stores plain pointers to adapters living on the test's stack, so loops call reset()
 * before registering new ones.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/World.h"
#include "engine/util/Log.h"
#include "game/ads/AdsHelperDriver.h"
#include "tests/game/ads/CountingAdapter.h"

namespace {

using Lines = std::vector<std::string>;

TEST_F(MediationTest, StartsEmptyInTestModeAndAnEmptyListHasNoVideo) {
    EXPECT_TRUE(AdsHelper::testMod);
    // INT_MAX is the answer of an empty list; once adapters are registered, the smallest order
    // among them is returned.
    EXPECT_EQ(ads().adOrder(), INT_MAX);
    EXPECT_FALSE(ads().isVideoLoaded());
    engine::LogCapture log;
    bool called = false;
    ads().showVideo([&](bool) { called = true; });
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FALSE(called);
}

TEST_F(MediationTest, RegistrationSortsByOrderIgnoresNullAndRepeats) {
    CountingAdapter late(11, true), early(5, true), middle(7, false);
    ads().addAdsImpl(&late);
    ads().addAdsImpl(nullptr);
    ads().addAdsImpl(&early);
    // The same pointer a second time must not add an entry. Orders 11, 5, 11 and 7 therefore end
    // up as 5, 7, 11.
    ads().addAdsImpl(&late);
    ads().addAdsImpl(&middle);
    EXPECT_EQ(ads().adsImpls, (std::vector<AdsHelper::AdsImpl*>{&early, &middle, &late}));
    EXPECT_EQ(ads().adOrder(), 5);
}

TEST_F(MediationTest, IsVideoLoadedStopsAtTheFirstReadyAdapter) {
    struct Case {
        bool firstReady, secondReady, expected;
        int firstAsks, secondAsks;
    };
    for (const Case& c :
         {Case{true, true, true, 1, 0}, Case{false, true, true, 1, 1}, Case{false, false, false, 1, 1}}) {
        reset();
        CountingAdapter first(5, c.firstReady), second(11, c.secondReady);
        // Registered in reverse, so that the ask order can only come from sorting by adOrder().
        ads().addAdsImpl(&second);
        ads().addAdsImpl(&first);
        EXPECT_EQ(ads().isVideoLoaded(), c.expected);
        EXPECT_EQ(first.asks, c.firstAsks);
        EXPECT_EQ(second.asks, c.secondAsks);
    }
}

TEST_F(MediationTest, ShowVideoReportsEveryAdapterThenShowsTheFirstReadyOne) {
    struct Case {
        bool firstReady, secondReady;
        Lines log;
        int firstAsks, secondAsks, firstShows, secondShows;
    };
    // The counts follow from two passes. The report asks every adapter once; the choice asks again
    // in order up to the first ready one, and the "show" line asks that one once more. With the
    // first ready that is 1+1+1 = 3 asks against 1; with only the second ready it is 2 against
    // 1+1+1 = 3; with none ready it is 2 each.
    const Case cases[] = {
        {true,
         true,
         {"adtp:CountingAdapter ready:True", "adtp:CountingAdapter ready:True",
          "show adtp:CountingAdapter ready:True"},
         3,
         1,
         1,
         0},
        {false,
         true,
         {"adtp:CountingAdapter ready:False", "adtp:CountingAdapter ready:True",
          "show adtp:CountingAdapter ready:True"},
         2,
         3,
         0,
         1},
        {false, false, {"adtp:CountingAdapter ready:False", "adtp:CountingAdapter ready:False"}, 2, 2, 0, 0},
    };
    for (const Case& c : cases) {
        reset();
        CountingAdapter first(5, c.firstReady), second(11, c.secondReady);
        ads().addAdsImpl(&second);
        ads().addAdsImpl(&first);
        ads().preshowTime = 42;
        engine::LogCapture log;
        int calls = 0;
        ads().showVideo([&](bool) { ++calls; });
        EXPECT_EQ(log.lines, c.log);
        EXPECT_EQ(first.asks, c.firstAsks);
        EXPECT_EQ(second.asks, c.secondAsks);
        EXPECT_EQ(first.shows, c.firstShows);
        EXPECT_EQ(second.shows, c.secondShows);
        const bool shown = c.firstShows + c.secondShows > 0;
        // Showing a video restarts the timer, while a request that shows nothing must leave the 42
        // s in place.
        EXPECT_FLOAT_EQ(ads().preshowTime, shown ? 0.0f : 42.0f);
        // The callback is handed on untouched, for the adapter to call when the reward comes.
        CountingAdapter& shower = c.firstShows ? first : second;
        if (shown) shower.kept(true);
        EXPECT_EQ(calls, shown ? 1 : 0);
    }
}

TEST_F(MediationTest, TheOrderOfAsksIsReportThenChoice) {
    Lines journal;
    CountingAdapter first(5, false, &journal, "a"), second(11, true, &journal, "b");
    ads().addAdsImpl(&first);
    ads().addAdsImpl(&second);
    engine::LogCapture log;
    ads().showVideo([](bool) {});
    // The first pair is the report and the second pair the choice. The lone ask after them belongs
    // to the "show" log line, written before the video is shown.
    EXPECT_EQ(journal, (Lines{"a.isVideoLoaded", "b.isVideoLoaded", "a.isVideoLoaded", "b.isVideoLoaded",
                              "b.isVideoLoaded", "b.showVideo"}));
}

TEST_F(MediationTest, AFailingAdapterIsLoggedOnceAndCountsAsNotReady) {
    CountingAdapter broken(5, true), good(11, true);
    // The adapter claims to be ready but throws when asked, so the exception has to count as "no"
    // and the search has to go on to the next one.
    broken.throws = true;
    ads().addAdsImpl(&broken);
    ads().addAdsImpl(&good);
    engine::LogCapture log;
    EXPECT_TRUE(ads().isVideoLoaded());
    EXPECT_EQ(log.lines, (Lines{"ads failure in CountingAdapter.isVideoLoaded: network down"}));

    good.throws = true;
    log.lines.clear();
    EXPECT_FALSE(ads().isVideoLoaded());
    bool called = false;
    ads().showVideo([&](bool) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_EQ(good.shows, 0);
    EXPECT_EQ(log.lines.size(), 8u)
        << "two failures asked, then each pass of showVideo: two failures, two reports, two failures";
    EXPECT_EQ(log.lines[3], "adtp:CountingAdapter ready:False");
}

TEST_F(MediationTest, PreshowTimeTruncatesToWholeSeconds) {
    for (auto [seconds, whole] : {std::pair{0.99f, 0}, {59.9f, 59}, {60.5f, 60}, {0.0f, 0}}) {
        // update() adds to the timer, so it is zeroed to let each row stand alone. The fraction is
        // cut off, not rounded: 59.9 gives 59.
        ads().preshowTime = 0;
        ads().update(seconds);
        EXPECT_EQ(ads().getPreshowTime(), whole) << seconds;
    }
}

// The driver in a world of its own: the poll at once and then every minute, the timer every frame.
TEST_F(MediationTest, TheDriverPollsAtOnceThenEveryMinuteAndAdvancesTheTimer) {
    engine::World world;
    world.createObject("ads")->addComponent<AdsHelperDriver>();
    CountingAdapter first(5, false), second(11, true);
    ads().addAdsImpl(&first);
    ads().addAdsImpl(&second);
    world.finishLoading();
    world.step(1 / 60.f);
    EXPECT_EQ(first.asks, 1) << "the first poll comes before the first wait";
    EXPECT_EQ(second.asks, 1) << "the poll asks every adapter, ready or not";
    auto runSeconds = [&](double s) {
        for (int i = 0; i < int(s * 60 + 0.5); ++i) world.step(1 / 60.f);
    };
    // With the first step this makes 3595 frames, about 59.92 s, just short of the second poll.
    // Twelve more frames pass it, and the same pattern repeats around 120 s with 7195 and then
    // 7207 frames.
    runSeconds(59.9);
    EXPECT_EQ(first.asks, 1);
    runSeconds(0.2);
    EXPECT_EQ(first.asks, 2) << "60 s";
    runSeconds(59.8);
    EXPECT_EQ(first.asks, 2);
    runSeconds(0.2);
    EXPECT_EQ(first.asks, 3) << "120 s";
    // The timer is a sum of several thousand float frame times, so it may differ slightly from the
    // world's clock; 0.05 s is three frames.
    EXPECT_NEAR(ads().preshowTime, world.time(), 0.05) << "one frame time a frame";
}

}  // namespace
