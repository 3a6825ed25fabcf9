/*
 * Turns the game's SDK calls into requests to one test network, and that network's events into
 * texts for one listener. An event goes from the network's thread through fromNetwork, where it
 * becomes text, then through the queue to receiver_ on the game thread. Calls that only configure
 * the SDK leave nothing but their line in calls_.
 */
#include "platform/TestAppLovinSdk.h"

#include <cmath>
#include <cstdio>

namespace platform {

TestAppLovinSdk::TestAppLovinSdk(GameThreadQueue& gameThread, AdBehaviour behaviour)
    : gameThread_(gameThread),
      network_("applovin", behaviour, [this](const TestAdNetwork::Event& e) { fromNetwork(e); }) {}

// The fault check comes before the line is added. If it throws, the call is not recorded and the
// caller's own work, which follows this, does not run either.
void TestAppLovinSdk::call(const std::string& line) {
    network_.checkFault();
    calls_.push_back(line);
}

void TestAppLovinSdk::initialise() {
    call("initialise");
}
void TestAppLovinSdk::setVerboseLogging(const std::string& on) {
    call("verbose " + on);
}
void TestAppLovinSdk::setTestAds(const std::string& on) {
    call("test ads " + on);
}

void TestAppLovinSdk::setListener(const std::string& objectName, Receiver receiver) {
    call("listener " + objectName);
    listenerName_ = objectName;
    receiver_ = std::move(receiver);
}

void TestAppLovinSdk::setBannerPosition(int horizontal, int vertical) {
    call("banner position " + std::to_string(horizontal) + " " + std::to_string(vertical));
}

void TestAppLovinSdk::showBanner(const std::string& zoneId) {
    call("banner " + zoneId);
    network_.requestBanner("AppLovin test banner " + zoneId);
}

void TestAppLovinSdk::loadRewardedVideo() {
    call("load video");
    network_.requestVideo();
}

// Passes the same fault check as the other calls but adds no line to calls_.
bool TestAppLovinSdk::isRewardedVideoReady() {
    network_.checkFault();
    return network_.videoReady();
}

void TestAppLovinSdk::showRewardedVideo() {
    call("show video");
    network_.showVideo();
}

std::string TestAppLovinSdk::eventText(const TestAdNetwork::Event& event) {
    switch (event.kind) {
        case TestAdNetwork::Event::Loaded:
            return "LOADEDREWARDED";
        case TestAdNetwork::Event::FailedToLoad:
            return "LOADREWARDEDFAILED";
        case TestAdNetwork::Event::Opened:
            return "DISPLAYEDREWARDED";
        case TestAdNetwork::Event::Started:
            return "";
        case TestAdNetwork::Event::Rewarded: {
            char amount[32];
            // %g drops trailing zeros, so an amount of 10.0 gives "REWARDAPPROVEDINFO|10" and 2.5
            // gives "REWARDAPPROVEDINFO|2.5".
            std::snprintf(amount, sizeof amount, "%g", event.amount);
            return std::string("REWARDAPPROVEDINFO|") + amount;
        }
        case TestAdNetwork::Event::Closed:
            return "HIDDENREWARDED";
        case TestAdNetwork::Event::LeftApplication:
            return "CLICKED";
        case TestAdNetwork::Event::BannerLoaded:
            return "LOADEDBANNER";
        case TestAdNetwork::Event::BannerFailed:
            return "LOADBANNERFAILED";
        case TestAdNetwork::Event::Other:
            // The message itself is the text, passed on unchanged; an empty one is not delivered.
            return event.message;
    }
    return "";
}

void TestAppLovinSdk::fromNetwork(const TestAdNetwork::Event& event) {
    std::string text = eventText(event);
    if (text.empty()) return;
    // The task owns its copy of the text, as it runs after this call has returned. receiver_ is
    // read only inside the task, which keeps it to the game thread; a listener set before delivery
    // therefore gets events sent earlier.
    gameThread_.post([this, text] {
        if (receiver_) receiver_(text);
    });
}

}  // namespace platform
