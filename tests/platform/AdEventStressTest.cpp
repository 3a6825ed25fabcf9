#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/World.h"
#include "platform/local/LocalAdNetworks.h"

namespace {

using platform::LocalAdNetwork;

// 10,000 events sent from both networks' own threads while frames run: every one reaches the
// game thread at the start of a frame, once, in the order its network sent it.
TEST(AdEventStressTest, TenThousandEventsArriveOnceInOrderOnTheGameThread) {
    constexpr int kPerNetwork = 5000;
    platform::LocalAdNetworks networks;
    engine::World world;
    const std::thread::id gameThread = std::this_thread::get_id();
    std::vector<int> admobSeen, applovinSeen;
    std::atomic<int> offThread{0};
    bool inFrame = false;
    int duringFrame = 0;
    auto note = [&](std::vector<int>& seen, const std::string& number) {
        if (std::this_thread::get_id() != gameThread) ++offThread;
        if (inFrame) ++duringFrame;
        seen.push_back(std::stoi(number));
    };
    platform::GoogleMobileAdsSdk::RewardBasedVideoEvents events;
    events.failedToLoad = [&](const std::string& message) { note(admobSeen, message); };
    networks.admob().rewardBasedVideo().subscribe(events);
    networks.applovin().setListener("stress", [&](const std::string& ev) { note(applovinSeen, ev.substr(3)); });

    // The senders keep adding while the frames run; each event is due a little after it is sent,
    // so their due times follow the order sent.
    auto sender = [](LocalAdNetwork& network, LocalAdNetwork::Event::Kind kind, const char* prefix) {
        return std::thread([&network, kind, prefix] {
            for (int i = 0; i < kPerNetwork; ++i) {
                network.sendLater(0.02, {kind, prefix + std::to_string(i)});
                if (i % 64 == 0) std::this_thread::yield();
            }
        });
    };
    std::thread admob = sender(networks.admob().network(), LocalAdNetwork::Event::FailedToLoad, "");
    std::thread applovin = sender(networks.applovin().network(), LocalAdNetwork::Event::Other, "EV|");

    int frames = 0;
    while ((int(admobSeen.size()) < kPerNetwork || int(applovinSeen.size()) < kPerNetwork) && frames < 200000) {
        networks.beginFrame(1 / 60.0);
        inFrame = true;
        world.step(1 / 60.f);
        inFrame = false;
        ++frames;
    }
    admob.join();
    applovin.join();
    for (int i = 0; i < 10; ++i) networks.beginFrame(1 / 60.0);  // nothing more may come

    for (const auto* seen : {&admobSeen, &applovinSeen}) {
        ASSERT_EQ(int(seen->size()), kPerNetwork);
        for (int i = 0; i < kPerNetwork; ++i) ASSERT_EQ((*seen)[size_t(i)], i) << "lost, doubled or out of order";
    }
    EXPECT_EQ(offThread.load(), 0);
    EXPECT_EQ(duringFrame, 0) << "events come before the frame's work, never inside it";
}

}  // namespace
