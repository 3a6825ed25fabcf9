#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/AdBehaviour.h"
#include "platform/GameThreadQueue.h"
#include "platform/TestAppLovinSdk.h"
#include "platform/TestGoogleMobileAds.h"

namespace platform {

// Both local ad networks of a run and the queue that brings their events to the game thread.
// Once a frame, before the game's own work, beginFrame advances their time and delivers what
// they sent. A network set to "off" still exists, but the scene has no adapter for it.
class TestAdNetworks {
public:
    explicit TestAdNetworks(AdBehaviours behaviours = {});

    TestGoogleMobileAds& admob() { return admob_; }
    TestAppLovinSdk& applovin() { return applovin_; }
    const AdBehaviours& startBehaviours() const { return start_; }
    // The network of this name ("admob", "applovin"), or null.
    TestAdNetwork* find(const std::string& name);

    void beginFrame(double seconds);

    // The video on screen, if any, for the window's overlay.
    struct Showing {
        TestAdNetwork* network;
        double secondsLeft;
    };
    std::optional<Showing> showing();
    // The banners that have loaded, bottom first.
    struct Banner {
        std::string network;  // "admob", "applovin"
        std::string label;
        bool operator==(const Banner&) const = default;
    };
    std::vector<Banner> banners();

private:
    AdBehaviours start_;
    GameThreadQueue gameThread_{"ads event"};  // first: it outlives the networks' threads
    TestGoogleMobileAds admob_;
    TestAppLovinSdk applovin_;
};

}  // namespace platform
