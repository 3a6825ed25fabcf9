#pragma once
#include <string>
#include <vector>

#include "platform/AppLovinSdk.h"
#include "platform/GameThreadQueue.h"
#include "platform/local/LocalAdNetwork.h"

namespace platform {

// The AppLovin SDK as a local test network: events are turned into the network's texts on its
// thread and handed to the listener on the game thread through the queue.
class LocalAppLovinSdk : public AppLovinSdk {
public:
    LocalAppLovinSdk(GameThreadQueue& gameThread, AdBehaviour behaviour);

    void initialise() override;
    void setVerboseLogging(const std::string& on) override;
    void setTestAds(const std::string& on) override;
    void setListener(const std::string& objectName, Receiver receiver) override;
    void setBannerPosition(int horizontal, int vertical) override;
    void showBanner(const std::string& zoneId) override;
    void loadRewardedVideo() override;
    bool isRewardedVideoReady() override;
    void showRewardedVideo() override;

    LocalAdNetwork& network() { return network_; }
    // The calls the game made, one line each, for tests.
    const std::vector<std::string>& calls() const { return calls_; }
    // The event text the network sends for an event; empty for none.
    static std::string eventText(const LocalAdNetwork::Event& event);

private:
    void fromNetwork(const LocalAdNetwork::Event& event);  // network thread
    void call(const std::string& line);

    GameThreadQueue& gameThread_;
    std::vector<std::string> calls_;
    std::string listenerName_;
    Receiver receiver_;       // game thread only
    LocalAdNetwork network_;  // last: its thread stops first
};

}  // namespace platform
