#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// What the game asks of Google's mobile ads SDK: initialise, one banner, one rewarded-video
// object with its events. Events reach the subscriber on the game thread, at the start of a frame.
// Any operation may throw when the SDK itself fails.
class GoogleMobileAdsSdk {
public:
    enum class AdSize { Banner };  // the standard 320x50 banner
    enum class AdPosition { Bottom };

    // A request, with the devices that must be served test ads.
    struct AdRequest {
        std::vector<std::string> testDevices;
        void addTestDevice(const std::string& id) { testDevices.push_back(id); }
    };

    class BannerView {
    public:
        virtual ~BannerView() = default;
        virtual void loadAd(const AdRequest& request) = 0;
    };

    // The handlers a rewarded-video subscriber gives; an empty one is not called.
    struct RewardBasedVideoEvents {
        std::function<void()> loaded;
        std::function<void(const std::string& message)> failedToLoad;
        std::function<void()> opening;
        std::function<void()> started;
        std::function<void(const std::string& type, double amount)> rewarded;
        std::function<void()> closed;
        std::function<void()> leftApplication;
    };

    // One per app.
    class RewardBasedVideoAd {
    public:
        virtual ~RewardBasedVideoAd() = default;
        virtual void loadAd(const AdRequest& request, const std::string& adUnitId) = 0;
        virtual bool isLoaded() = 0;
        virtual void show() = 0;
        // Replaces the subscriber's handlers; empty events unsubscribe.
        virtual void subscribe(RewardBasedVideoEvents events) = 0;
    };

    virtual ~GoogleMobileAdsSdk() = default;
    virtual void initialize(const std::string& appId) = 0;
    virtual std::shared_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size,
                                                     AdPosition position) = 0;
    virtual RewardBasedVideoAd& rewardBasedVideo() = 0;
};

}  // namespace platform
