/*
 * Steps both ad networks through a frame, then delivers on the game thread the events they queued,
 * and collects their state for drawing.
 */
#include "platform/local/LocalAdNetworks.h"

namespace platform {

LocalAdNetworks::LocalAdNetworks(AdBehaviours behaviours)
    : start_(behaviours),
      admob_(gameThread_, behaviours.admob),
      applovin_(gameThread_, behaviours.applovin) {}

LocalAdNetwork* LocalAdNetworks::find(const std::string& name) {
    if (name == "admob") return &admob_.network();
    if (name == "applovin") return &applovin_.network();
    return nullptr;
}

void LocalAdNetworks::beginFrame(double seconds) {
    admob_.network().advance(seconds);
    applovin_.network().advance(seconds);
    // Must come last: each advance() returns only after its due events have been posted, so they
    // are delivered in this same frame.
    gameThread_.runPending();
}

std::optional<LocalAdNetworks::Showing> LocalAdNetworks::showing() {
    // The order decides: if both networks show a video, AdMob's is the one reported.
    for (LocalAdNetwork* network : {&admob_.network(), &applovin_.network()})
        if (auto left = network->videoSecondsLeft()) return Showing{network, *left};
    return std::nullopt;
}

std::vector<LocalAdNetworks::Banner> LocalAdNetworks::banners() {
    std::vector<Banner> out;
    for (LocalAdNetwork* network : {&admob_.network(), &applovin_.network()})
        if (auto label = network->banner()) out.push_back({network->name(), *label});
    return out;
}

}  // namespace platform
