/*
 * Sets up the AdMob and AppLovin adapters with their driver in a small world, so that tests can
 * play out ad loading and showing frame by frame. The constructor wires the adapters to the local
 * networks, and tests then adjust behaviours, call start for the first frame, and move time on
 * with frames or seconds. The adapters register themselves in the shared AdsHelper::ins, which is
 * why the fixture empties its list at both ends.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/util/Log.h"
#include "game/ads/AdsHelper.h"
#include "game/ads/AdsHelperDriver.h"
#include "game/ads/AppLovinAdsHelper.h"
#include "game/ads/GoogleMobileAdsIns.h"
#include "platform/local/LocalAdNetworks.h"

// Both adapters and the driver in a world of their own, on the local test networks, with the
// frame order of a run: the networks' events first, then the world's frame.
class AdapterTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1 / 60.f;

    explicit AdapterTest(platform::AdBehaviours behaviours = {}) : networks(behaviours) {
        // AdsHelper::ins outlives each test, so entries or a timer from an earlier one would
        // change what the mediation asks here.
        AdsHelper::ins->adsImpls.clear();
        AdsHelper::ins->preshowTime = 0;
        engine::GameObject* ads = world.createObject("ads");
        applovin = world.createObject("AppLovinAdsHelper", ads)->addComponent<AppLovinAdsHelper>();
        applovin->sdk = &networks.applovin();
        applovin->zoneId = "0123456789abcdef";
        google = world.createObject("GoogleMobileAdsIns", ads)->addComponent<GoogleMobileAdsIns>();
        google->sdk = &networks.admob();
        google->appId = "app~1";
        google->bannerAdId = "unit/banner";
        google->videoAdId = "unit/video";
        google->testDevices = {"DEVICE-A", "DEVICE-B"};
        ads->addComponent<AdsHelperDriver>();
    }
    // The list holds plain pointers to components of this world; it is emptied while they still
    // exist, since members are destroyed after this body.
    ~AdapterTest() override { AdsHelper::ins->adsImpls.clear(); }

    void start() { frames(1); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            networks.beginFrame(kFrame);
            world.step(kFrame);
        }
    }
    // Adding a half rounds to the nearest frame: 2.1 s is 126 frames even if the product comes out
    // just under 126.
    void seconds(double s) { frames(int(s * 60 + 0.5)); }
    static int count(const std::vector<std::string>& lines, const std::string& line) {
        return int(std::count(lines.begin(), lines.end(), line));
    }
    int admobCalls(const std::string& call) { return count(networks.admob().calls(), call); }
    int applovinCalls(const std::string& call) { return count(networks.applovin().calls(), call); }

    engine::LogCapture log;
    platform::LocalAdNetworks networks;  // outlives the world, as in a run
    engine::World world;
    GoogleMobileAdsIns* google = nullptr;
    AppLovinAdsHelper* applovin = nullptr;
};
