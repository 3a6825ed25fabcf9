#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/ads/AdsHelper.h"
#include "platform/GoogleMobileAdsSdk.h"

// The adapter of Google's mobile ads network ("admob" in the log). When first enabled it
// initialises the SDK, requests the bottom banner and a rewarded video, then registers with the
// mediation. It keeps one video in flight: reloaded when a video closes, and by the 120-second
// rule when a load failed or never finished. Its events come on the game thread.
class GoogleMobileAdsIns : public engine::Behaviour<GoogleMobileAdsIns>, public AdsHelper::AdsImpl {
public:
    static constexpr float kReloadSeconds = 120;

    std::string appId = "unexpected_platform";
    std::string bannerAdId;
    std::shared_ptr<platform::GoogleMobileAdsSdk::BannerView> bannerView;
    std::string videoAdId;
    platform::GoogleMobileAdsSdk::RewardBasedVideoAd* rewardBasedVideo = nullptr;
    std::vector<std::string> testDevices;
    float preshowTime = 0;
    AdsHelper::Finish videoFinishCb;

    platform::GoogleMobileAdsSdk* sdk = nullptr;  // set by the scene

    ~GoogleMobileAdsIns() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    bool isVideoLoaded() override;
    void showVideo(AdsHelper::Finish finishCb) override;
    int adOrder() override { return 5; }

    void RequestBanner();
    void RequestRewardBasedVideo();
    float getPreshowTime() const { return preshowTime; }

    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const std::string& type, double amount);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();

private:
    platform::GoogleMobileAdsSdk::AdRequest buildRequest(const char* kind) const;
    bool loaded() const { return rewardBasedVideo && rewardBasedVideo->isLoaded(); }

    bool rewardOwed_ = false;  // a shown video pays once, whatever the network sends
};
