#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiInput.h"
#include "platform/local/LocalAdNetworks.h"

namespace engine {
class Text;
}

namespace platform {



// The local networks' ads as the player sees them: a shown video is a full-screen test ad with
// its countdown and a close button (closing before the end means no reward), and each loaded
// banner is a labelled strip along the bottom of the screen, side by side when both have loaded
// (kept low enough to leave the screens' bottom buttons and captions in sight; on a screen
// taller than 9:16, below the screens altogether).
//
// The session calls sync at the start of every frame, after the networks' events. While a video
// is on screen the world does not step, so this screen takes the pointer itself (takePointer);
// built last, it lies over everything and swallows every press.
class LocalAdScreen final : public engine::Behaviour<LocalAdScreen> {
public:
    static constexpr float kBannerHeight = 52;  // UI units

    LocalAdNetworks* networks = nullptr;

    void sync();
    bool videoShown() const { return bool(video_); }
    // The video's full-screen ad while one shows, else nothing.
    engine::GameObject* videoScreen() const { return video_.get(); }
    void takePointer();
    // The viewer closes the video (its close button, the back key): no reward unless it came.
    void closeByViewer();

    // What is drawn, for tests: the countdown text while a video shows, the banners' labels.
    std::string countdown() const;
    std::vector<std::string> bannerLabels() const;

private:
    void openVideo(const std::string& network);
    void closeVideo();
    void buildBanners();

    engine::Ref<engine::GameObject> video_;
    engine::Text* countdown_ = nullptr;  // inside video_
    std::string network_;                // the network whose video is shown
    engine::Ref<engine::GameObject> banners_;
    std::vector<LocalAdNetworks::Banner> shownBanners_;
    engine::UiInput input_;
};

}  // namespace platform
