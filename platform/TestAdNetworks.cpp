/*
 * Gives both networks the frame's time step and then runs the queue their events arrive through.
 * The queries ask the two networks afresh on each call, so no copy of their state is kept here
 * that could go stale.
 */
#include "platform/TestAdNetworks.h"

namespace platform {

TestAdNetworks::TestAdNetworks(AdBehaviours behaviours)
    : start_(behaviours),
      admob_(gameThread_, behaviours.admob),
      applovin_(gameThread_, behaviours.applovin) {}

TestAdNetwork* TestAdNetworks::find(const std::string& name) {
    if (name == "admob") return &admob_.network();
    if (name == "applovin") return &applovin_.network();
    return nullptr;
}

// Both networks advance before the queue runs, so an event posted during the step can still reach
// the game in this frame.
void TestAdNetworks::beginFrame(double seconds) {
    admob_.network().advance(seconds);
    applovin_.network().advance(seconds);
    gameThread_.runPending();
}

// admob is asked first and the search stops at the first video found.
std::optional<TestAdNetworks::Showing> TestAdNetworks::showing() {
    for (TestAdNetwork* network : {&admob_.network(), &applovin_.network()})
        if (auto left = network->videoSecondsLeft()) return Showing{network, *left};
    return std::nullopt;
}

std::vector<TestAdNetworks::Banner> TestAdNetworks::banners() {
    std::vector<Banner> out;
    for (TestAdNetwork* network : {&admob_.network(), &applovin_.network()})
        if (auto label = network->banner()) out.push_back({network->name(), *label});
    return out;
}

}  // namespace platform
