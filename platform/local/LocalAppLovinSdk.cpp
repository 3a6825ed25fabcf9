/*
 * Records the game's calls, forwards loads and shows to a local network, and turns the network's
 * events into text messages. Events arrive through fromNetwork, which converts them where they
 * occur and posts the text to the queue. The receiver is then called when the game thread runs
 * that queue.
 */
#include "platform/local/LocalAppLovinSdk.h"

#include <cmath>
#include <cstdio>

namespace platform {

LocalAppLovinSdk::LocalAppLovinSdk(GameThreadQueue& gameThread, AdBehaviour behaviour)
    : gameThread_(gameThread),
      network_("applovin", behaviour, [this](const LocalAdNetwork::Event& e) { fromNetwork(e); }) {}

void LocalAppLovinSdk::call(const std::string& line) {
    // Checked before recording, so an injected failure leaves no entry and, by throwing, also
    // stops the calling operation before it reaches the network.
    network_.checkFault();
    calls_.push_back(line);
}

void LocalAppLovinSdk::initialise() {
    call("initialise");
}
void LocalAppLovinSdk::setVerboseLogging(const std::string& on) {
    call("verbose " + on);
}
void LocalAppLovinSdk::setTestAds(const std::string& on) {
    call("test ads " + on);
}

void LocalAppLovinSdk::setListener(const std::string& objectName, Receiver receiver) {
    call("listener " + objectName);
    listenerName_ = objectName;
    receiver_ = std::move(receiver);
}

void LocalAppLovinSdk::setBannerPosition(int horizontal, int vertical) {
    call("banner position " + std::to_string(horizontal) + " " + std::to_string(vertical));
}

void LocalAppLovinSdk::showBanner(const std::string& zoneId) {
    call("banner " + zoneId);
    network_.requestBanner("AppLovin test banner " + zoneId);
}

void LocalAppLovinSdk::loadRewardedVideo() {
    call("load video");
    network_.requestVideo();
}

bool LocalAppLovinSdk::isRewardedVideoReady() {
    // Polling can fail like the other operations but is not recorded, which keeps repeated checks
    // out of the call list.
    network_.checkFault();
    return network_.videoReady();
}

void LocalAppLovinSdk::showRewardedVideo() {
    call("show video");
    network_.showVideo();
}

std::string LocalAppLovinSdk::eventText(const LocalAdNetwork::Event& event) {
    switch (event.kind) {
        case LocalAdNetwork::Event::Loaded:
            return "LOADEDREWARDED";
        case LocalAdNetwork::Event::FailedToLoad:
            return "LOADREWARDEDFAILED";
        case LocalAdNetwork::Event::Opened:
            return "DISPLAYEDREWARDED";
        case LocalAdNetwork::Event::Started:
            return "";
        case LocalAdNetwork::Event::Rewarded: {
            char amount[32];
            // %g writes whole amounts without decimals: 10 becomes "REWARDAPPROVEDINFO|10", where
            // std::to_string would give 10.000000.
            std::snprintf(amount, sizeof amount, "%g", event.amount);
            return std::string("REWARDAPPROVEDINFO|") + amount;
        }
        case LocalAdNetwork::Event::Closed:
            return "HIDDENREWARDED";
        case LocalAdNetwork::Event::LeftApplication:
            return "CLICKED";
        case LocalAdNetwork::Event::BannerLoaded:
            return "LOADEDBANNER";
        case LocalAdNetwork::Event::BannerFailed:
            return "LOADBANNERFAILED";
        case LocalAdNetwork::Event::Other:
            return event.message;
    }
    return "";
}

void LocalAppLovinSdk::fromNetwork(const LocalAdNetwork::Event& event) {
    std::string text = eventText(event);
    // Started has no text of its own here, so nothing is posted for it.
    if (text.empty()) return;
    gameThread_.post([this, text] {
        // The receiver is looked up at delivery, on the game thread, so an event already queued
        // goes to whichever receiver is set by then.
        if (receiver_) receiver_(text);
    });
}

}  // namespace platform
