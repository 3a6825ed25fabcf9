#pragma once
#include <string>
#include <vector>

#include "platform/GameThreadQueue.h"
#include "platform/GoogleMobileAdsSdk.h"
#include "platform/local/LocalAdNetwork.h"

namespace platform {

// Google's mobile ads SDK as a local test network: the network answers on its own thread and
// the events are handed to the subscriber on the game thread through the queue.
class LocalGoogleMobileAds : public GoogleMobileAdsSdk {
public:
    LocalGoogleMobileAds(GameThreadQueue& gameThread, AdBehaviour behaviour);

    void initialize(const std::string& appId) override;
    std::shared_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size,
                                             AdPosition position) override;
    RewardBasedVideoAd& rewardBasedVideo() override { return video_; }

    LocalAdNetwork& network() { return network_; }
    // The calls the game made, one line each, for tests: "initialize APP", "banner UNIT bottom",
    // "load banner UNIT devices=N", "load video UNIT devices=N", "show video".
    const std::vector<std::string>& calls() const { return calls_; }

private:
    class Video : public RewardBasedVideoAd {
    public:
        explicit Video(LocalGoogleMobileAds& sdk) : sdk_(sdk) {}
        void loadAd(const AdRequest& request, const std::string& adUnitId) override;
        bool isLoaded() override;
        void show() override;
        void subscribe(RewardBasedVideoEvents events) override { events_ = std::move(events); }
        void deliver(const LocalAdNetwork::Event& event) const;  // game thread

    private:
        LocalGoogleMobileAds& sdk_;
        RewardBasedVideoEvents events_;
    };
    class Banner;

    void fromNetwork(const LocalAdNetwork::Event& event);  // network thread

    GameThreadQueue& gameThread_;
    std::vector<std::string> calls_;
    Video video_;
    LocalAdNetwork network_;  // last: its thread stops first
};

}  // namespace platform
