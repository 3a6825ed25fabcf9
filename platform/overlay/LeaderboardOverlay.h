#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/local/LocalSocialService.h"

namespace platform {

// The games service's own leaderboard screen on the desktop and the page: under its title, the
// best ten scores with their dates on an opaque card over the dimmed game, the signed-in player's
// row marked (and added below the ten when it is not among them), and a close button. Built afresh
// each time it opens, so that it lies over every screen of the game and takes every press.
class LeaderboardOverlay final : public engine::Behaviour<LeaderboardOverlay> {
public:
    static constexpr int kRowsShown = 10;
    static constexpr const char* kTitle = "BEST SCORES";

    void show(const LocalSocialService::Screen& screen);
    void close();
    bool isOpen() const { return bool(root_); }
    // The open board's screen, or nothing when it is closed.
    engine::GameObject* screen() const { return root_.get(); }

private:
    engine::Ref<engine::GameObject> root_;
};

}  // namespace platform
