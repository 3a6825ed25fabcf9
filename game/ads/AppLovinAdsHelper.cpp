/*
 * Connects the AppLovin SDK to the ad mediation. awake sets up the SDK, requests a first video and
 * registers the adapter; showVideo stores the reward callback, and the SDK's later events pay it
 * out or load the next video. preshowTime spaces the reload requests, and rewardOwed_ limits each
 * shown video to one payment.
 */
#include "game/ads/AppLovinAdsHelper.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/util/Log.h"
#include "game/ads/AppLovinEventText.h"

using engine::Log;

namespace {
void logFailure(const char* operation, const std::exception& e) {
    Log::line(std::string("ads failure in AppLovinAdsHelper.") + operation + ": " + e.what());
}
}  // namespace

AppLovinAdsHelper::~AppLovinAdsHelper() {
    AdsHelper::ins->removeAdsImpl(this);
}

void AppLovinAdsHelper::onDestroy() {
    // Leaves the list here and again in the destructor; the second removal finds nothing and does
    // no harm.
    AdsHelper::ins->removeAdsImpl(this);
}

void AppLovinAdsHelper::awake() {
    if (!sdk) return;
    try {
        Log::line("applovin start init");
        sdk->initialise();
        sdk->setVerboseLogging("true");
        sdk->setTestAds("true");
        sdk->setListener(gameObject().name, [this](const std::string& ev) { onAppLovinEventReceived(ev); });
        sdk->loadRewardedVideo();
        // Registered only after the SDK calls have succeeded: without an SDK, or after a failure
        // above, the mediation has no entry for this adapter and does not ask it.
        AdsHelper::ins->addAdsImpl(this);
        Log::line("applovin finish init");
    } catch (const std::exception& e) {
        logFailure("awake", e);  // the game goes on without this network
    }
}

void AppLovinAdsHelper::start() {
    if (!sdk) return;
    try {
        showBanner();
    } catch (const std::exception& e) {
        logFailure("showBanner", e);
    }
}

void AppLovinAdsHelper::showBanner() {
    Log::line("applovin banner start load");
    sdk->setBannerPosition(platform::AppLovinSdk::kHorizontalCenter, platform::AppLovinSdk::kVerticalBottom);
    sdk->showBanner(zoneId);
    Log::line("applovin banner finish load");
}

void AppLovinAdsHelper::update() {
    preshowTime += world().deltaTime();
}

bool AppLovinAdsHelper::isVideoLoaded() {
    if (sdk->isRewardedVideoReady()) {
        Log::line("applovin video is loaded");
        preshowTime = 0;
        return true;
    }
    // Each request restarts the count, so frequent asks do not cause a request each time. A ready
    // video restarts it too.
    if (preshowTime > kReloadSeconds) {
        sdk->loadRewardedVideo();
        preshowTime = 0;
    }
    Log::line("applovin video is not loaded");
    return false;
}

void AppLovinAdsHelper::showVideo(AdsHelper::Finish finishCb) {
    if (!isVideoLoaded()) return;  // the previous callback stays
    finishFunc = std::move(finishCb);
    // Callback and flag are set before the SDK call, so a reward event arriving during that call
    // already finds both.
    rewardOwed_ = true;
    sdk->showRewardedVideo();
}

void AppLovinAdsHelper::onAppLovinEventReceived(const std::string& ev) {
    switch (AppLovinEventText::kindOf(ev)) {
        case AppLovinEventText::Kind::RewardApproved:
            grantReward(ev);
            return;
        case AppLovinEventText::Kind::HiddenRewarded:
            sdk->loadRewardedVideo();
            preshowTime = 0;
            return;
        case AppLovinEventText::Kind::LoadRewardedFailed:  // the reload rule asks again after 120 s
        case AppLovinEventText::Kind::LoadedRewarded:
        case AppLovinEventText::Kind::Other:
            return;
    }
}

void AppLovinAdsHelper::grantReward(const std::string& ev) {
    // The amount plays no part: one the adapter cannot read is logged, and the viewer is still paid.
    if (!AppLovinEventText::rewardAmount(ev)) Log::line("applovin reward amount unreadable: " + AppLovinEventText::forLog(ev));
    // A second approval for the same video stops here.
    if (!rewardOwed_) return;
    // Cleared before the callback runs, so another approval arriving during it pays nothing.
    rewardOwed_ = false;
    if (finishFunc) finishFunc(true);
}
