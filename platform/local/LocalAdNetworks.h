#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/GameThreadQueue.h"
#include "platform/local/AdBehaviour.h"
#include "platform/local/LocalAppLovinSdk.h"
#include "platform/local/LocalGoogleMobileAds.h"

namespace platform {

// Both local ad networks of a run and the queue that brings their events to the game thread.
// Once a frame, before the game's own work, beginFrame advances their time and delivers what
// they sent. A network set to "off" still exists, but the scene has no adapter for it.
class LocalAdNetworks {
public:
    explicit LocalAdNetworks(AdBehaviours behaviours = {});

    LocalGoogleMobileAds& admob() { return admob_; }
    LocalAppLovinSdk& applovin() { return applovin_; }
    const AdBehaviours& startBehaviours() const { return start_; }
    // The network of this name ("admob", "applovin"), or null.
    LocalAdNetwork* find(const std::string& name);

    void beginFrame(double seconds);

    // The video on screen, if any, for the window's overlay.
    struct Showing {
        LocalAdNetwork* network;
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
    LocalGoogleMobileAds admob_;
    LocalAppLovinSdk applovin_;
};

}  // namespace platform
