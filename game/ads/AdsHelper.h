#pragma once
#include <string>
#include <vector>

#include "game/ads/AdsImpl.h"

// The rewarded-video mediation: screens ask it whether a video is ready and have it shown by the
// first ready adapter, lowest adOrder first. Adapters register themselves; AdsHelperDriver
// advances preshowTime every frame and polls the adapters once a minute. Game thread only, no
// locks. A failure inside an adapter is logged in one line and counts as "no video ready": it
// never reaches the screens or the game loop.
class AdsHelper : public ads::AdsImpl {
public:
    using Finish = ads::Finish;
    using AdsImpl = ads::AdsImpl;

    static AdsHelper* const ins;
    static bool testMod;

    std::vector<AdsImpl*> adsImpls;  // sorted ascending by adOrder; the scene owns the adapters
    float preshowTime = 0;           // seconds since the mediation last started a video

    void addAdsImpl(AdsImpl* impl);
    int adOrder() override;
    bool isVideoLoaded() override;
    void showVideo(Finish finishCb) override;
    int getPreshowTime() const;
    void update(float frameTime);

    // An adapter whose scene goes away leaves the list (a run ends, a test's world is torn down).
    void removeAdsImpl(AdsImpl* impl);
    // Asks one adapter, logging a failure inside it as one line; a failure counts as not ready.
    static bool askLoaded(AdsImpl* impl);
    // The adapter's class name, as the log lines write it.
    static std::string className(const AdsImpl& impl);
};
