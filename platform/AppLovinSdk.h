#pragma once
#include <functional>
#include <string>

namespace platform {

// What the game asks of the AppLovin SDK. Its events arrive as texts ("LOADEDREWARDED",
// "REWARDAPPROVEDINFO|10", ...) for the listener registered by object name, on the game thread
// at the start of a frame. Any operation may throw when the SDK itself fails.
class AppLovinSdk {
public:
    // The network's banner position codes.
    static constexpr int kHorizontalCenter = -10000;
    static constexpr int kVerticalBottom = -50000;

    using Receiver = std::function<void(const std::string& ev)>;

    virtual ~AppLovinSdk() = default;
    virtual void initialise() = 0;
    virtual void setVerboseLogging(const std::string& on) = 0;  // "true" or "false"
    virtual void setTestAds(const std::string& on) = 0;         // "true" or "false"
    virtual void setListener(const std::string& objectName, Receiver receiver) = 0;
    virtual void setBannerPosition(int horizontal, int vertical) = 0;
    virtual void showBanner(const std::string& zoneId) = 0;
    // Rewarded videos of the default zone.
    virtual void loadRewardedVideo() = 0;
    virtual bool isRewardedVideoReady() = 0;
    virtual void showRewardedVideo() = 0;
};

}  // namespace platform
