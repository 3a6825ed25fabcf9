#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/ads/AdsHelper.h"
#include "platform/AppLovinSdk.h"

// The adapter of the AppLovin network. At creation it initialises the SDK (verbose, test ads),
// listens under its object's name, requests a rewarded video and registers with the mediation;
// when first enabled it shows the bottom banner. The network's events come as texts, on the
// game thread, through onAppLovinEventReceived.
class AppLovinAdsHelper : public engine::Behaviour<AppLovinAdsHelper>, public AdsHelper::AdsImpl {
public:
    static constexpr float kReloadSeconds = 120;

    AdsHelper::Finish finishFunc;
    float preshowTime = 0;

    std::string zoneId;                    // the banner's zone, a setting
    platform::AppLovinSdk* sdk = nullptr;  // set by the scene

    ~AppLovinAdsHelper() override;
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    bool isVideoLoaded() override;
    void showVideo(AdsHelper::Finish finishCb) override;
    int adOrder() override { return 11; }

    void showBanner();
    void onAppLovinEventReceived(const std::string& ev);

private:
    void grantReward(const std::string& ev);

    bool rewardOwed_ = false;  // a shown video pays once, whatever the network sends
};
