/*
 * Presents a local network through the interface of Google's ads SDK. Banner and video calls check
 * for an injected failure, record a line and pass the request on. Events come back through
 * fromNetwork, which queues them, and Video::deliver then picks the subscriber's handler on the
 * game thread. Banner events end there without a handler.
 */
#include "platform/local/LocalGoogleMobileAds.h"

namespace platform {

// Keeps a reference to the SDK and uses its network and call list, so a banner must not be loaded
// after the SDK is gone, even though callers share its ownership.
class LocalGoogleMobileAds::Banner : public BannerView {
public:
    Banner(LocalGoogleMobileAds& sdk, std::string adUnitId) : sdk_(sdk), adUnitId_(std::move(adUnitId)) {}
    void loadAd(const AdRequest& request) override {
        sdk_.network_.checkFault();
        sdk_.calls_.push_back("load banner " + adUnitId_ +
                              " devices=" + std::to_string(request.testDevices.size()));
        // The unit id becomes part of the label, which the network holds as its banner once the
        // load succeeds.
        sdk_.network_.requestBanner("AdMob test banner " + adUnitId_);
    }

private:
    LocalGoogleMobileAds& sdk_;
    std::string adUnitId_;
};

LocalGoogleMobileAds::LocalGoogleMobileAds(GameThreadQueue& gameThread, AdBehaviour behaviour)
    : gameThread_(gameThread),
      video_(*this),
      network_("admob", behaviour, [this](const LocalAdNetwork::Event& e) { fromNetwork(e); }) {}

void LocalGoogleMobileAds::initialize(const std::string& appId) {
    network_.checkFault();
    calls_.push_back("initialize " + appId);
}

std::shared_ptr<GoogleMobileAdsSdk::BannerView> LocalGoogleMobileAds::createBanner(const std::string& adUnitId,
                                                                                   AdSize, AdPosition) {
    network_.checkFault();
    // Size and position are ignored; the recorded line says "bottom" whatever was asked for.
    calls_.push_back("banner " + adUnitId + " bottom");
    return std::make_shared<Banner>(*this, adUnitId);
}

void LocalGoogleMobileAds::fromNetwork(const LocalAdNetwork::Event& event) {
    // The event is copied, since the reference is good only during the listener call and delivery
    // happens later.
    gameThread_.post([this, event] { video_.deliver(event); });
}

void LocalGoogleMobileAds::Video::loadAd(const AdRequest& request, const std::string& adUnitId) {
    sdk_.network_.checkFault();
    sdk_.calls_.push_back("load video " + adUnitId +
                          " devices=" + std::to_string(request.testDevices.size()));
    sdk_.network_.requestVideo();
}

bool LocalGoogleMobileAds::Video::isLoaded() {
    // Not recorded, unlike loadAd and show, so polling does not fill the call list.
    sdk_.network_.checkFault();
    return sdk_.network_.videoReady();
}

void LocalGoogleMobileAds::Video::show() {
    sdk_.network_.checkFault();
    sdk_.calls_.push_back("show video");
    sdk_.network_.showVideo();
}

void LocalGoogleMobileAds::Video::deliver(const LocalAdNetwork::Event& event) const {
    // Handlers are optional, and calling an empty std::function would throw. The two that take
    // arguments make the same test themselves.
    auto call = [](const std::function<void()>& handler) {
        if (handler) handler();
    };
    switch (event.kind) {
        case LocalAdNetwork::Event::Loaded:
            return call(events_.loaded);
        case LocalAdNetwork::Event::FailedToLoad:
            if (events_.failedToLoad) events_.failedToLoad(event.message);
            return;
        case LocalAdNetwork::Event::Opened:
            return call(events_.opening);
        case LocalAdNetwork::Event::Started:
            return call(events_.started);
        case LocalAdNetwork::Event::Rewarded:
            // Passes on type and amount as sent: a video watched to its end gives "coins" and 10.
            if (events_.rewarded) events_.rewarded(event.message, event.amount);
            return;
        case LocalAdNetwork::Event::Closed:
            return call(events_.closed);
        case LocalAdNetwork::Event::LeftApplication:
            return call(events_.leftApplication);
        case LocalAdNetwork::Event::BannerLoaded:
        case LocalAdNetwork::Event::BannerFailed:
        case LocalAdNetwork::Event::Other:
            return;  // the game does not listen to its banner
    }
}

}  // namespace platform
