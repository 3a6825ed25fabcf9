/*
 * Serves a video object and any number of banner objects from one test network, all recording into
 * the same calls_. Requests go straight to the network; its events come back on its own thread,
 * are copied into the queue, and reach the video's subscriber when the game thread runs that
 * queue. Each entry point runs the network's fault check before it records or requests anything,
 * so a check that throws leaves no trace of the call.
 */
#include "platform/TestGoogleMobileAds.h"

namespace platform {

class TestGoogleMobileAds::Banner : public BannerView {
public:
    // Keeps a reference to the SDK, not a share in it, so a banner must not be used after the SDK
    // is gone, even though the game holds it by shared_ptr.
    Banner(TestGoogleMobileAds& sdk, std::string adUnitId) : sdk_(sdk), adUnitId_(std::move(adUnitId)) {}
    void loadAd(const AdRequest& request) override {
        sdk_.network_.checkFault();
        sdk_.calls_.push_back("load banner " + adUnitId_ +
                              " devices=" + std::to_string(request.testDevices.size()));
        sdk_.network_.requestBanner("AdMob test banner " + adUnitId_);
    }

private:
    TestGoogleMobileAds& sdk_;
    std::string adUnitId_;
};

// video_ gets *this before the object is complete, which works because its constructor only stores
// the reference. network_ comes after the members its callback uses, so they exist before it can
// send an event.
TestGoogleMobileAds::TestGoogleMobileAds(GameThreadQueue& gameThread, AdBehaviour behaviour)
    : gameThread_(gameThread),
      video_(*this),
      network_("admob", behaviour, [this](const TestAdNetwork::Event& e) { fromNetwork(e); }) {}

void TestGoogleMobileAds::initialize(const std::string& appId) {
    network_.checkFault();
    calls_.push_back("initialize " + appId);
}

// Creating a banner only records the call; the network is asked for one when loadAd is called on
// it.
std::shared_ptr<GoogleMobileAdsSdk::BannerView> TestGoogleMobileAds::createBanner(const std::string& adUnitId,
                                                                                  AdSize, AdPosition) {
    network_.checkFault();
    calls_.push_back("banner " + adUnitId + " bottom");
    return std::make_shared<Banner>(*this, adUnitId);
}

// The event is captured by value, since the reference need not outlive this call while the task
// runs later on another thread.
void TestGoogleMobileAds::fromNetwork(const TestAdNetwork::Event& event) {
    gameThread_.post([this, event] { video_.deliver(event); });
}

void TestGoogleMobileAds::Video::loadAd(const AdRequest& request, const std::string& adUnitId) {
    sdk_.network_.checkFault();
    sdk_.calls_.push_back("load video " + adUnitId +
                          " devices=" + std::to_string(request.testDevices.size()));
    sdk_.network_.requestVideo();
}

bool TestGoogleMobileAds::Video::isLoaded() {
    sdk_.network_.checkFault();
    return sdk_.network_.videoReady();
}

void TestGoogleMobileAds::Video::show() {
    sdk_.network_.checkFault();
    sdk_.calls_.push_back("show video");
    sdk_.network_.showVideo();
}

// Handlers are looked up at delivery, so an event queued before subscribe goes to the handlers set
// by then. The subscriber may leave handlers empty, and their events are dropped.
void TestGoogleMobileAds::Video::deliver(const TestAdNetwork::Event& event) const {
    auto call = [](const std::function<void()>& handler) {
        if (handler) handler();
    };
    switch (event.kind) {
        case TestAdNetwork::Event::Loaded:
            return call(events_.loaded);
        case TestAdNetwork::Event::FailedToLoad:
            if (events_.failedToLoad) events_.failedToLoad(event.message);
            return;
        case TestAdNetwork::Event::Opened:
            return call(events_.opening);
        case TestAdNetwork::Event::Started:
            return call(events_.started);
        case TestAdNetwork::Event::Rewarded:
            // The handler gets both parts of the reward event, the message first and then the
            // amount.
            if (events_.rewarded) events_.rewarded(event.message, event.amount);
            return;
        case TestAdNetwork::Event::Closed:
            return call(events_.closed);
        case TestAdNetwork::Event::LeftApplication:
            return call(events_.leftApplication);
        case TestAdNetwork::Event::BannerLoaded:
        case TestAdNetwork::Event::BannerFailed:
        case TestAdNetwork::Event::Other:
            return;  // the game does not listen to its banner
    }
}

}  // namespace platform
