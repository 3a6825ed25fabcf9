// What the rewarded videos cost each frame: the networks' hand-off at the frame's start, the
// driver's timer and minute poll, both adapters' reload timers, and a screen asking the mediation
// whether a video is ready, as the fail, passed and store screens do every frame. Measured on a
// world of the ad objects alone, so the figure is theirs; log lines go to a sink that drops them.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/World.h"
#include "engine/util/Log.h"
#include "game/ads/AdsHelper.h"
#include "game/ads/AdsHelperDriver.h"
#include "game/ads/AppLovinAdsHelper.h"
#include "game/ads/GoogleMobileAdsIns.h"
#include "platform/local/LocalAdNetworks.h"

namespace {

constexpr float kFrame = 1 / 60.f;

// A screen's video button: shown exactly when the mediation has a video.
class VideoButton : public engine::Behaviour<VideoButton> {
public:
    void update() override { shown = AdsHelper::ins->isVideoLoaded(); }
    bool shown = false;
};

class AdsScene {
public:
    explicit AdsScene(platform::AdBehaviours behaviours) : networks(behaviours) {
        engine::Log::setSink([](const std::string&) {});
        AdsHelper::ins->adsImpls.clear();
        engine::GameObject* ads = world.createObject("ads");
        auto* applovin = world.createObject("AppLovinAdsHelper", ads)->addComponent<AppLovinAdsHelper>();
        applovin->sdk = &networks.applovin();
        applovin->zoneId = "0123456789abcdef";
        auto* google = world.createObject("GoogleMobileAdsIns", ads)->addComponent<GoogleMobileAdsIns>();
        google->sdk = &networks.admob();
        google->videoAdId = "unit/video";
        google->bannerAdId = "unit/banner";
        ads->addComponent<AdsHelperDriver>();
        button = world.createObject("button")->addComponent<VideoButton>();
        for (int i = 0; i < 180; ++i) frame();  // past the loads of 2 s
    }
    ~AdsScene() {
        AdsHelper::ins->adsImpls.clear();
        engine::Log::setSink({});
    }
    void frame() {
        networks.beginFrame(kFrame);
        world.step(kFrame);
    }

    platform::LocalAdNetworks networks;
    engine::World world;
    VideoButton* button = nullptr;
};

void run(benchmark::State& state, platform::AdBehaviours behaviours, bool shown) {
    AdsScene scene(behaviours);
    for (auto _ : state) {
        scene.frame();
        benchmark::DoNotOptimize(scene.button->shown);
    }
    if (scene.button->shown != shown) state.SkipWithError("the video button is not as expected");
}

// The usual case: the first network has a video, so the mediation asks no further.
void BM_AdsFrameWithAVideo(benchmark::State& state) {
    run(state, {}, true);
}
BENCHMARK(BM_AdsFrameWithAVideo);

// Neither network fills: both are asked every frame and AppLovin writes its log line each time.
void BM_AdsFrameWithoutAVideo(benchmark::State& state) {
    run(state, {platform::AdBehaviour::NoFill, platform::AdBehaviour::NoFill}, false);
}
BENCHMARK(BM_AdsFrameWithoutAVideo);

}  // namespace
