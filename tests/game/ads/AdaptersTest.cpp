/*
 * Pins how the two ad adapters talk to their networks: start-up calls, reloads, showing, rewards
 * and failures. The tests arm a local network's behaviour or failure, advance the fixture's
 * frames, and then compare the networks' recorded calls, the captured log and the callback counts.
 * Timing carries much of the meaning: a normal load takes about two seconds and a watched video
 * about five, so waits such as 2.1 and 5.1 seconds land just past an event.
 */
#include <thread>

#include "tests/game/ads/AdapterWorld.h"

namespace {

using Lines = std::vector<std::string>;
using platform::AdBehaviour;

TEST_F(AdapterTest, StartUpInitialisesBothNetworksRequestsTwoBottomBannersAndRegistersInOrder) {
    start();
    EXPECT_EQ(networks.applovin().calls(),
              (Lines{"initialise", "verbose true", "test ads true", "listener AppLovinAdsHelper", "load video",
                     "banner position -10000 -50000", "banner 0123456789abcdef"}));
    EXPECT_EQ(networks.admob().calls(), (Lines{"initialize app~1", "banner unit/banner bottom",
                                               "load banner unit/banner devices=2", "load video unit/video devices=2"}));
    const Lines expected{
        "applovin start init",
        "applovin finish init",
        "applovin banner start load",
        "applovin banner finish load",
        "admob start initialize :app~1",
        "admob finish initialize",
        "admob add banner test device:DEVICE-A",
        "admob add banner test device:DEVICE-B",
        "admob start load banner :unit/banner",
        "admob add video test device:DEVICE-A",
        "admob add video test device:DEVICE-B",
        "admob start load video :unit/video",
        "applovin video is not loaded",  // the driver's first poll; admob's ask writes nothing
    };
    EXPECT_EQ(log.lines, expected);
    // The list order is not the order of the start-up log: AppLovin's lines come first there, yet
    // google stands first here.
    EXPECT_EQ(AdsHelper::ins->adsImpls, (std::vector<AdsHelper::AdsImpl*>{google, applovin}));

    // Just past the two seconds a normal load takes, so both videos are ready.
    seconds(2.1);
    using Banner = platform::LocalAdNetworks::Banner;
    EXPECT_EQ(networks.banners(), (std::vector<Banner>{{"admob", "AdMob test banner unit/banner"},
                                                       {"applovin", "AppLovin test banner 0123456789abcdef"}}));
    EXPECT_TRUE(log.contains("HandleRewardBasedVideoLoaded event received"));
    EXPECT_TRUE(google->isVideoLoaded());
    EXPECT_TRUE(applovin->isVideoLoaded());
}

// AppLovin starts at creation, whether its object is active or not; its banner waits for the
// object to be enabled.
TEST_F(AdapterTest, AppLovinInitialisesAndRegistersAtCreationAndShowsItsBannerWhenEnabled) {
    // Switched off before the first frame, so the expected calls end at the video request, with no
    // banner lines.
    applovin->gameObject().setActive(false);
    start();
    EXPECT_EQ(networks.applovin().calls(),
              (Lines{"initialise", "verbose true", "test ads true", "listener AppLovinAdsHelper", "load video"}));
    EXPECT_EQ(AdsHelper::ins->adsImpls, (std::vector<AdsHelper::AdsImpl*>{google, applovin}));
    applovin->gameObject().setActive(true);
    frames(1);
    EXPECT_EQ(applovinCalls("banner 0123456789abcdef"), 1);
}

// The reload rule of both adapters: only strictly more than 120 s without a video requests one.
TEST_F(AdapterTest, WithoutAVideoTheReloadRuleAsksOnlyAbove120Seconds) {
    networks.admob().network().setBehaviour(AdBehaviour::NoFill);
    networks.applovin().network().setBehaviour(AdBehaviour::NoFill);
    start();
    // Lets the start-up requests come back without a video before the timers are tried.
    seconds(3);
    for (auto [timer, reloads] : {std::pair{119.9f, false}, {120.0f, false}, {120.1f, true}}) {
        const int admobLoads = admobCalls("load video unit/video devices=2");
        const int applovinLoads = applovinCalls("load video");
        log.lines.clear();
        // The timers are written directly and no frame runs before the asks, so the rule sees
        // exactly these values. At 120.0 nothing is requested and the timer stays; at 120.1 one
        // request goes out and the timer returns to 0.
        google->preshowTime = applovin->preshowTime = timer;
        EXPECT_FALSE(google->isVideoLoaded());
        EXPECT_FALSE(applovin->isVideoLoaded());
        EXPECT_EQ(admobCalls("load video unit/video devices=2") - admobLoads, reloads ? 1 : 0) << timer;
        EXPECT_EQ(applovinCalls("load video") - applovinLoads, reloads ? 1 : 0) << timer;
        EXPECT_EQ(count(log.lines, "reload admod video"), reloads ? 1 : 0) << timer;
        if (reloads) {
            EXPECT_EQ(log.lines, (Lines{"admob add video test device:DEVICE-A", "admob add video test device:DEVICE-B",
                                        "admob start load video :unit/video", "reload admod video",
                                        "applovin video is not loaded"}))
                << "the reload is logged once requested";
        }
        // AppLovin writes this line at an ask without a video whether or not it also reloads,
        // while google only logs when it reloads.
        EXPECT_EQ(count(log.lines, "applovin video is not loaded"), 1) << timer;
        EXPECT_FLOAT_EQ(google->getPreshowTime(), reloads ? 0 : timer);
        EXPECT_FLOAT_EQ(applovin->preshowTime, reloads ? 0 : timer);
    }
}

TEST_F(AdapterTest, ALoadedVideoResetsTheTimerAtEveryAskAndNeverReloads) {
    start();
    seconds(2.1);
    for (int ask = 0; ask < 3; ++ask) {
        // Far above the 120 s threshold, so a reload here would mean that the timer was looked at
        // before the loaded video.
        google->preshowTime = applovin->preshowTime = 500;
        EXPECT_TRUE(google->isVideoLoaded());
        EXPECT_TRUE(applovin->isVideoLoaded());
        EXPECT_EQ(google->preshowTime, 0);
        EXPECT_EQ(applovin->preshowTime, 0);
    }
    EXPECT_EQ(admobCalls("load video unit/video devices=2"), 1);
    EXPECT_EQ(applovinCalls("load video"), 1);
    // The log has not been cleared since the start, so three lines for three asks also show that
    // no other ask has found the video loaded.
    EXPECT_EQ(count(log.lines, "applovin video is loaded"), 3);
}

TEST_F(AdapterTest, GoogleShowWithoutAVideoKeepsTheCallbackAndReloadsAbove120Seconds) {
    networks.admob().network().setBehaviour(AdBehaviour::NoFill);
    start();
    seconds(3);
    EXPECT_TRUE(log.contains("HandleRewardBasedVideoFailedToLoad event received with message: No fill"));
    int paid = 0;
    // Over the threshold, so the show itself triggers the reload: one request from start-up plus
    // this one makes the 2 expected below.
    google->preshowTime = 121;
    google->showVideo([&](bool) { ++paid; });
    EXPECT_TRUE(log.contains("video is loaded:False"));
    EXPECT_TRUE(google->videoFinishCb) << "stored even though nothing is shown";
    EXPECT_EQ(admobCalls("show video"), 0);
    EXPECT_EQ(admobCalls("load video unit/video devices=2"), 2);
    EXPECT_EQ(google->preshowTime, 0);

    // AppLovin keeps its previous callback when it has nothing to show.
    applovin->finishFunc = nullptr;
    // Applies to the next request; the video that is already loaded is shown and closed first, and
    // its replacement then gets no fill.
    networks.applovin().network().setBehaviour(AdBehaviour::NoFill);
    seconds(5);  // the video loaded at 2 s is still there; take it away
    applovin->showVideo([&](bool) { ++paid; });
    networks.applovin().network().closeVideo();
    // The close reaches the adapter as an event in a later frame, so some frames must run before
    // the next attempt.
    seconds(0.5);
    // The show above stored a callback; clearing it lets the check tell whether the empty show
    // stores one. Google does store it in the same situation.
    applovin->finishFunc = nullptr;
    applovin->showVideo([&](bool) { ++paid; });
    EXPECT_FALSE(applovin->finishFunc) << "nothing shown: the stored callback is left as it was";
    // Neither network paid: google showed nothing, and AppLovin's video was closed before its
    // reward was due.
    EXPECT_EQ(paid, 0);
}

// A whole video on each network: events come on the game thread at a frame's start, in order.
TEST_F(AdapterTest, AWatchedVideoPaysOnceOnTheGameThreadAndTheNextOneLoads) {
    start();
    seconds(2.1);
    for (AdsHelper::AdsImpl* adapter : std::vector<AdsHelper::AdsImpl*>{google, applovin}) {
        std::vector<std::thread::id> calls;
        log.lines.clear();
        // Success and the calling thread are recorded inside the callback, so a reward delivered
        // from another thread would fail the comparison of ids below.
        adapter->showVideo([&](bool success) {
            EXPECT_TRUE(success);
            calls.push_back(std::this_thread::get_id());
        });
        // Google alone reports the loaded state when showing, and the log was cleared just before,
        // so the whole log can be compared.
        if (adapter == google) {
            EXPECT_EQ(log.lines, Lines{"video is loaded:True"});
        }
        // 4.9 s is just short of the video's five seconds and the next wait brings it to 5.1 s,
        // which brackets the moment of payment.
        seconds(4.9);
        EXPECT_TRUE(calls.empty()) << AdsHelper::className(*adapter);
        seconds(0.2);
        ASSERT_EQ(calls.size(), 1u) << AdsHelper::className(*adapter);
        EXPECT_EQ(calls[0], std::this_thread::get_id());
        // Long enough for the follow-up load to finish; the call count is tested again to show
        // that nothing more was paid meanwhile.
        seconds(2.1);
        EXPECT_TRUE(adapter->isVideoLoaded()) << "the closed video made the next one load";
        EXPECT_EQ(calls.size(), 1u);
    }
    EXPECT_EQ(admobCalls("load video unit/video devices=2"), 2);
    EXPECT_EQ(applovinCalls("load video"), 2);
}

// What the AppLovin network sends during a watched video, as the adapter receives it.
TEST_F(AdapterTest, AppLovinsWatchedVideoSendsTheRewardWithItsAmount) {
    start();
    Lines events;
    // Takes the place of the listener that the adapter registered during the first frame, so it
    // must come after start. Forwarding each text keeps the adapter working while the test records
    // what it receives.
    networks.applovin().setListener("AppLovinAdsHelper", [&](const std::string& ev) {
        events.push_back(ev);
        applovin->onAppLovinEventReceived(ev);
    });
    seconds(2.1);
    // Drops whatever was received while loading, leaving only the events of the video itself.
    events.clear();
    int paid = 0;
    applovin->showVideo([&](bool success) { paid += success; });
    seconds(5.1);
    EXPECT_EQ(events, (Lines{"DISPLAYEDREWARDED", "REWARDAPPROVEDINFO|10", "HIDDENREWARDED"}));
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(log.contains("applovin reward amount unreadable"));
}

TEST_F(AdapterTest, GoogleLogsEachVideoEvent) {
    start();
    seconds(2.1);
    google->showVideo([](bool) {});
    // Ends after the close but well before the next load's two seconds are up, so the request for
    // that load is the last thing logged.
    seconds(5.1);
    const Lines events{
        "HandleRewardBasedVideoOpened event received",
        "HandleRewardBasedVideoStarted event received",
        "HandleRewardBasedVideoRewarded event received for 10 coins",
        "HandleRewardBasedVideoClosed event received",
        "admob add video test device:DEVICE-A",
        "admob add video test device:DEVICE-B",
        "admob start load video :unit/video",
    };
    Lines seen;
    std::copy_if(log.lines.begin(), log.lines.end(), std::back_inserter(seen),
                 [](const std::string& l) { return l.rfind("Handle", 0) == 0 || l.rfind("admob", 0) == 0; });
    // Start-up and the first load wrote lines with the same prefixes; keeping the last seven
    // leaves those of this video.
    seen.erase(seen.begin(), seen.end() - long(events.size()));
    EXPECT_EQ(seen, events);
    // Called directly, because playing a video through does not produce this event.
    google->HandleRewardBasedVideoLeftApplication();
    EXPECT_EQ(log.lines.back(), "HandleRewardBasedVideoLeftApplication event received");
}

TEST_F(AdapterTest, AVideoClosedEarlyPaysNothingAndLoadsTheNext) {
    networks.admob().network().setBehaviour(AdBehaviour::CloseEarly);
    networks.applovin().network().setBehaviour(AdBehaviour::CloseEarly);
    start();
    seconds(2.1);
    int paid = 0;
    google->showVideo([&](bool) { ++paid; });
    applovin->showVideo([&](bool) { ++paid; });
    // A full video would still be running at 2.1 s, so nothing showing means that both were cut
    // short.
    seconds(2.1);
    EXPECT_FALSE(networks.showing());
    EXPECT_TRUE(log.contains("HandleRewardBasedVideoClosed event received"));
    // Runs past the time a full video would have paid, so a late reward would be caught. The next
    // load also finishes without asking for a third.
    seconds(8);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(admobCalls("load video unit/video devices=2"), 2);
    EXPECT_EQ(applovinCalls("load video"), 2);
}

TEST_F(AdapterTest, ASlowNetworkLoadsAfterThirtySeconds) {
    networks.admob().network().setBehaviour(AdBehaviour::Slow);
    start();
    // Brackets the thirty seconds from both sides: not loaded at 29.9 s, loaded at 30.1 s.
    seconds(29.9);
    EXPECT_FALSE(google->isVideoLoaded());
    seconds(0.2);
    EXPECT_TRUE(google->isVideoLoaded());
}

TEST_F(AdapterTest, AppLovinEventTextsAreMatchedAsSubstringsInTableOrder) {
    start();
    seconds(2.1);
    struct Case {
        const char* ev;
        bool pays, reloads;
        int lines;  // log lines the event writes
    };
    // The first matching entry decides alone. A text with both REWARDAPPROVEDINFO and
    // HIDDENREWARDED pays but does not reload, and a LOADEDREWARDED in front of HIDDENREWARDED
    // stops the reload too. The amount is read after the first bar; when it is missing or not a
    // number, one line is logged and the reward is still paid.
    const Case cases[] = {
        {"REWARDAPPROVEDINFO|10", true, false, 0},
        {"x-REWARDAPPROVEDINFO|3.5|extra", true, false, 0},
        {"REWARDAPPROVEDINFO", true, false, 1},
        {"REWARDAPPROVEDINFO|", true, false, 1},
        {"REWARDAPPROVEDINFO|abc", true, false, 1},
        {"REWARDAPPROVEDINFO|10|HIDDENREWARDED", true, false, 0},
        {"LOADEDREWARDED", false, false, 0},
        {"LOADREWARDEDFAILED", false, false, 0},
        {"HIDDENREWARDED", false, true, 0},
        {"LOADEDREWARDED|HIDDENREWARDED", false, false, 0},
        {"LOADREWARDEDFAILED|HIDDENREWARDED", false, false, 0},
        {"LOADEDBANNER", false, false, 0},
    };
    for (const Case& c : cases) {
        int paid = 0;
        applovin->finishFunc = [&](bool success) { paid += success ? 1 : 0; };
        applovin->showVideo(applovin->finishFunc);  // owes a reward, as after a shown video
        // Ends the video long before its own reward, so a payment can only come from the text
        // under test. Its close event waits for the next frame, after the checks.
        networks.applovin().network().closeVideo();
        // Neither 0 nor above 120, so a change to 0 can only come from the reload after a hidden
        // video.
        applovin->preshowTime = 50;
        const int loads = applovinCalls("load video");
        log.lines.clear();
        applovin->onAppLovinEventReceived(c.ev);
        EXPECT_EQ(paid, c.pays ? 1 : 0) << c.ev;
        EXPECT_EQ(applovinCalls("load video") - loads, c.reloads ? 1 : 0) << c.ev;
        EXPECT_FLOAT_EQ(applovin->preshowTime, c.reloads ? 0 : 50) << c.ev;
        EXPECT_EQ(int(log.lines.size()), c.lines) << c.ev;
        if (c.lines) {
            EXPECT_EQ(log.lines[0], std::string("applovin reward amount unreadable: ") + c.ev);
        }
        // Delivers the pending close, which requests the next video.
        frames(1);
        seconds(2.1);  // the next video for the next case
    }
}

TEST_F(AdapterTest, DuplicateRewardEventsPayOncePerVideo) {
    start();
    seconds(2.1);
    int googlePaid = 0, applovinPaid = 0;
    google->showVideo([&](bool) { ++googlePaid; });
    applovin->showVideo([&](bool) { ++applovinPaid; });
    seconds(5.1);
    // By now each video has paid once. The repeats arrive by two routes: straight into the
    // adapters' handlers, and below as a late event from the network itself.
    google->HandleRewardBasedVideoRewarded("coins", 10);
    applovin->onAppLovinEventReceived("REWARDAPPROVEDINFO|10");
    networks.admob().network().sendLater(0, {platform::LocalAdNetwork::Event::Rewarded, "coins", 10});
    seconds(0.1);
    EXPECT_EQ(googlePaid, 1);
    EXPECT_EQ(applovinPaid, 1);
}

TEST_F(AdapterTest, ABrokenSdkAtStartLeavesItsNetworkOutAndTheGameGoesOn) {
    // Armed before the first frame, so the failure hits google's start and the adapter never joins
    // the list.
    networks.admob().network().failNextCall("SDK crashed");
    start();
    EXPECT_EQ(count(log.lines, "ads failure in GoogleMobileAdsIns.start: admob: SDK crashed"), 1);
    EXPECT_EQ(AdsHelper::ins->adsImpls, (std::vector<AdsHelper::AdsImpl*>{applovin}));
    seconds(2.1);
    EXPECT_TRUE(AdsHelper::ins->isVideoLoaded()) << "the other network still serves";
}

TEST_F(AdapterTest, FailuresInsideTheSdksAreLoggedOnceAndCountAsNoVideo) {
    start();
    seconds(2.1);
    // Each failure is used up by the next call on its network, so the first ask fails on both and
    // the second one succeeds.
    networks.admob().network().failNextCall("is-loaded broke");
    networks.applovin().network().failNextCall("ready broke");
    log.lines.clear();
    EXPECT_FALSE(AdsHelper::ins->isVideoLoaded());
    // Google's failure does not end the ask: the mediation goes on to AppLovin, and the order of
    // the lines shows it.
    EXPECT_EQ(log.lines, (Lines{"ads failure in GoogleMobileAdsIns.isVideoLoaded: admob: is-loaded broke",
                                "ads failure in AppLovinAdsHelper.isVideoLoaded: applovin: ready broke"}));
    EXPECT_TRUE(AdsHelper::ins->isVideoLoaded()) << "a failure is one call's, not the network's for good";

    // In an event handler: the HIDDENREWARDED reload fails on the game thread.
    applovin->showVideo([](bool) {});
    networks.applovin().network().closeVideo();
    // Armed after the show and the close, so that the load requested by the close event is the
    // call that fails.
    networks.applovin().network().failNextCall("load broke");
    log.lines.clear();
    frames(1);
    EXPECT_EQ(log.lines, (Lines{"ads event failed: applovin: load broke"}));
    // An exception escaping from a step would fail the test here, so these frames show that the
    // world keeps running after the failure.
    frames(5);
}

}  // namespace
