/*
 * Draws the state of the local ad networks and passes the viewer's presses back to them. sync
 * compares what the networks report with what was last built, and builds or destroys the banner
 * strips and the video screen only where they differ, while the countdown is rewritten on every
 * call with a video open. The buttons change nothing on screen themselves: they tell the network,
 * and a later sync follows its new state.
 */
#include "platform/overlay/LocalAdScreen.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelKit.h"
#include "engine/ui/Text.h"

namespace platform {
namespace {

using panelkit::addImage;
using panelkit::addText;

using engine::Color;
using engine::GameObject;

// Positions are measured from the centre, so the edges lie at plus and minus half of these.
constexpr float kWidth = engine::UiInput::kReferenceWidth;
constexpr float kHeight = engine::UiInput::kReferenceHeight;

// Each network in its own colour, so that a screenshot tells them apart.
Color networkColor(const std::string& network) {
    return network == "admob" ? Color::from8bit(26, 115, 232) : Color::from8bit(255, 140, 26);
}

std::string networkTitle(const std::string& network) {
    return network == "admob" ? "AdMob" : network == "applovin" ? "AppLovin" : network;
}

}  // namespace

void LocalAdScreen::sync() {
    if (!networks) return;
    auto banners = networks->banners();
    const auto showing = networks->showing();
    // A video covers the banners: whatever is built later is drawn on top.
    if (banners != shownBanners_) {
        shownBanners_ = std::move(banners);
        buildBanners();
        // With the video closed, the openVideo step below runs again in this same call, so a video
        // still showing is rebuilt above the new strips.
        closeVideo();
    }
    // Along the bottom of the screen: below the screens' reference on a taller one, clear of them.
    if (GameObject* strips = banners_.get())
        strips->transform.setLocalPosition({0, kHeight / 2 - engine::UiInput::visibleHalfHeight(world()), 0});
    // Another network's video has taken over since the last call: the old screen goes, and the
    // next line builds one with the new name and colour.
    if (showing && video_ && showing->network->name() != network_) closeVideo();
    if (showing && !video_) openVideo(showing->network->name());
    if (!showing && video_) closeVideo();
    // After the three steps above, an open video_ means that showing has a value and countdown_ is
    // set. Seconds are rounded up, so 4.2 shows 5 and 0.3 shows 1; the small subtraction keeps
    // 5.0000001 at 5 instead of 6.
    if (video_) countdown_->text = std::to_string(int(std::ceil(showing->secondsLeft - 1e-6)));
}

void LocalAdScreen::takePointer() {
    input_.process(world());
}

void LocalAdScreen::closeByViewer() {
    if (!video_) return;
    // Only the network is told. The screen stays up until sync finds that this video is no longer
    // showing.
    if (LocalAdNetwork* shown = networks->find(network_)) shown->closeVideo();
}

std::string LocalAdScreen::countdown() const {
    // countdown_ is null while no video is open, so video_ is tested first.
    return video_ ? countdown_->text : "";
}

std::vector<std::string> LocalAdScreen::bannerLabels() const {
    std::vector<std::string> labels;
    for (const auto& banner : shownBanners_) labels.push_back(banner.label);
    return labels;
}

void LocalAdScreen::openVideo(const std::string& network) {
    engine::World& w = world();
    // Remembered so that sync can notice a change of network, and so that the buttons look the
    // network up by name when pressed.
    network_ = network;
    GameObject* root = w.createObject("testAdVideo", &gameObject());
    video_ = root;

    // Opaque, over everything, and it takes every press: the game is not reachable under it.
    panelkit::blockPresses(addImage(w, root, "screen", {0, 0, 0}, kWidth, kHeight, Color::from8bit(14, 16, 24)));

    const Color dim = Color::from8bit(149, 165, 166);
    addText(w, root, "title", "Test ad", {0, 420, 0}, 96, {1, 1, 1, 1})->bold = true;
    addText(w, root, "network", networkTitle(network) + " rewarded video", {0, 320, 0}, 38, dim, 640);
    engine::Image* video = addImage(w, root, "video", {0, 40, 0}, 620, 360, networkColor(network), 28);
    // Pressing the ad itself is a click through to the advertiser, as on a phone.
    auto* clickThrough = video->gameObject().addComponent<engine::Button>();
    clickThrough->width = video->width;
    clickThrough->height = video->height;
    clickThrough->handler = "TestAd.OnBtnVideo";
    clickThrough->onClick.push_back([this] {
        if (LocalAdNetwork* shown = networks->find(network_)) shown->clickVideo();
    });
    addText(w, root, "playing", "Playing", {0, 40, 0}, 56, {1, 1, 1, 1})->bold = true;
    // Left empty here; sync writes the first number right after openVideo returns.
    countdown_ = addText(w, root, "countdown", "", {0, -250, 0}, 140, {1, 1, 1, 1}, 300);
    countdown_->bold = true;
    addText(w, root, "note", "Close before the end: no reward", {0, -370, 0}, 32, dim, 640);

    engine::Button* closeButton = panelkit::addButton(w, root, "btnClose", "CLOSE",
                                                      {kWidth / 2 - 110, kHeight / 2 - 70, 0},
                                                      Color::from8bit(60, 64, 78), 180, 80, 38);
    panelkit::bind(closeButton, "TestAd.btnClose", "TestAd.OnBtnClose");
    closeButton->onClick.push_back([this] { closeByViewer(); });
}

// Also called with no video open, when the banners change; then nothing is destroyed. countdown_
// points into the destroyed screen, so it must be cleared together with video_.
void LocalAdScreen::closeVideo() {
    if (GameObject* root = video_.get()) world().destroy(root);
    video_.reset();
    countdown_ = nullptr;
    network_.clear();
}

void LocalAdScreen::buildBanners() {
    engine::World& w = world();
    if (GameObject* old = banners_.get()) w.destroy(old);
    banners_.reset();
    // With no banners, banners_ stays empty, which sync checks before moving the strips, and the
    // division by the count below is not reached.
    if (shownBanners_.empty()) return;
    GameObject* root = w.createObject("testAdBanners", &gameObject());
    banners_ = root;
    // The strips share the full width equally. With two, each is half as wide as the screen and
    // their centres lie a quarter of the width left and right of the middle.
    const float width = kWidth / float(shownBanners_.size());
    float x = -kWidth / 2 + width / 2;
    for (const auto& banner : shownBanners_) {
        // Set against the bottom of the reference height. sync moves the common root for the real
        // screen: if the visible half height is 80 more than half the reference, the root goes to
        // -80.
        GameObject* strip = &addImage(w, root, "banner", {x, -kHeight / 2 + kBannerHeight / 2, 0}, width,
                                      kBannerHeight, networkColor(banner.network))
                                 ->gameObject();
        engine::Text* label = addText(w, strip, "label", banner.label, {0, 0, 0}, 16, {1, 1, 1, 1}, width - 16);
        label->outlined = false;
        label->bold = true;
        label->height = kBannerHeight;
        x += width;
    }
}

}  // namespace platform
