/*
 * Connects a banner and a rewarded video to the ad mediation. start initialises the SDK, loads the
 * banner, subscribes to the video's events, asks for the first video and registers last. After
 * that update counts seconds in preshowTime, and isVideoLoaded and showVideo use the count to
 * decide when to ask for another load. showVideo keeps the caller's callback and marks a reward as
 * owed; the rewarded event clears the mark and runs the callback.
 */
#include "game/ads/GoogleMobileAdsIns.h"

#include <cstdio>
#include <exception>

#include "engine/core/World.h"
#include "engine/util/Log.h"

using engine::Log;

// A world torn down calls no onDestroy, so the destructor unregisters as well; after an ordinary
// destroy it repeats the removal.
GoogleMobileAdsIns::~GoogleMobileAdsIns() {
    AdsHelper::ins->removeAdsImpl(this);
}

void GoogleMobileAdsIns::onDestroy() {
    AdsHelper::ins->removeAdsImpl(this);
}

void GoogleMobileAdsIns::start() {
    // Without an SDK the adapter never registers, and rewardBasedVideo stays null, which loaded()
    // reports as not ready.
    if (!sdk) return;
    try {
        Log::line("admob start initialize :" + appId);
        sdk->initialize(appId);
        Log::line("admob finish initialize");
        RequestBanner();
        rewardBasedVideo = &sdk->rewardBasedVideo();
        // Subscribing comes before the first request so that the outcome of that load has a
        // handler. The handlers hold a plain this pointer.
        rewardBasedVideo->subscribe({
            [this] { HandleRewardBasedVideoLoaded(); },
            [this](const std::string& message) { HandleRewardBasedVideoFailedToLoad(message); },
            [this] { HandleRewardBasedVideoOpened(); },
            [this] { HandleRewardBasedVideoStarted(); },
            [this](const std::string& type, double amount) { HandleRewardBasedVideoRewarded(type, amount); },
            [this] { HandleRewardBasedVideoClosed(); },
            [this] { HandleRewardBasedVideoLeftApplication(); },
        });
        RequestRewardBasedVideo();
        // Registration is the last step in the try block: an exception from any SDK call above
        // leaves the adapter out of the mediation.
        AdsHelper::ins->addAdsImpl(this);
    } catch (const std::exception& e) {
        // The game goes on without this network.
        Log::line(std::string("ads failure in GoogleMobileAdsIns.start: ") + e.what());
    }
}

void GoogleMobileAdsIns::update() {
    preshowTime += world().deltaTime();
}

platform::GoogleMobileAdsSdk::AdRequest GoogleMobileAdsIns::buildRequest(const char* kind) const {
    platform::GoogleMobileAdsSdk::AdRequest request;
    for (const std::string& device : testDevices) {
        Log::line(std::string("admob add ") + kind + " test device:" + device);
        request.addTestDevice(device);
    }
    return request;
}

void GoogleMobileAdsIns::RequestBanner() {
    bannerView = sdk->createBanner(bannerAdId, platform::GoogleMobileAdsSdk::AdSize::Banner,
                                   platform::GoogleMobileAdsSdk::AdPosition::Bottom);
    const auto request = buildRequest("banner");
    Log::line("admob start load banner :" + bannerAdId);
    bannerView->loadAd(request);
}

// Needs rewardBasedVideo, which start sets before its first call here.
void GoogleMobileAdsIns::RequestRewardBasedVideo() {
    const auto request = buildRequest("video");
    Log::line("admob start load video :" + videoAdId);
    rewardBasedVideo->loadAd(request, videoAdId);
}

// Asking also drives the reload. A ready video sets the count back to zero, so the wait runs from
// the last time one was seen. If none is ready and 121 seconds have gone by, this call requests a
// load, restarts the count and still answers false.
bool GoogleMobileAdsIns::isVideoLoaded() {
    if (loaded()) {
        preshowTime = 0;
        return true;
    }
    if (preshowTime > kReloadSeconds) {
        preshowTime = 0;
        RequestRewardBasedVideo();
        Log::line("reload admod video");
    }
    return false;
}

void GoogleMobileAdsIns::showVideo(AdsHelper::Finish finishCb) {
    const bool ready = loaded();
    Log::line(std::string("video is loaded:") + (ready ? "True" : "False"));
    // The callback and the owed mark are both in place before show(), so an event that arrives
    // during that call finds them.
    videoFinishCb = std::move(finishCb);
    if (ready) {
        preshowTime = 0;
        rewardOwed_ = true;
        rewardBasedVideo->show();
    } else if (preshowTime > kReloadSeconds) {
        preshowTime = 0;
        RequestRewardBasedVideo();
    }
}

void GoogleMobileAdsIns::HandleRewardBasedVideoLoaded() {
    Log::line("HandleRewardBasedVideoLoaded event received");
}

void GoogleMobileAdsIns::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    // No retry here: the reload rule asks again after 120 s.
    Log::line("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void GoogleMobileAdsIns::HandleRewardBasedVideoOpened() {
    Log::line("HandleRewardBasedVideoOpened event received");
}

void GoogleMobileAdsIns::HandleRewardBasedVideoStarted() {
    Log::line("HandleRewardBasedVideoStarted event received");
}

void GoogleMobileAdsIns::HandleRewardBasedVideoClosed() {
    Log::line("HandleRewardBasedVideoClosed event received");
    RequestRewardBasedVideo();
}

void GoogleMobileAdsIns::HandleRewardBasedVideoRewarded(const std::string& type, double amount) {
    char number[32];
    std::snprintf(number, sizeof number, "%g", amount);
    Log::line(std::string("HandleRewardBasedVideoRewarded event received for ") + number + " " + type);
    if (!rewardOwed_) return;
    // Cleared before the callback runs, so a repeated event meanwhile pays nothing.
    rewardOwed_ = false;
    if (videoFinishCb) videoFinishCb(true);
}

void GoogleMobileAdsIns::HandleRewardBasedVideoLeftApplication() {
    Log::line("HandleRewardBasedVideoLeftApplication event received");
}
