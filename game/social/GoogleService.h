#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace platform {
class SocialPlatform;
}

// Reports the profile's best score to the online leaderboard and opens the service's
// leaderboard screen. Signs the player in lazily: an operation that needs a signed-in player
// asks for sign-in first and goes on in its answer.
// Lifecycle: start activates the service and takes the profile's best score as reported. Its
// answers only log and call the service again; they never change game state.
class GoogleService : public engine::Behaviour<GoogleService> {
public:
    int curReportBestScore = 0;

    // Set by the scene builder. Without a service nothing is reported or shown.
    platform::SocialPlatform* social = nullptr;
    std::string leaderboardId;

    void start() override;

    // Reports the best score if it has grown since the last report (from the level-passed screen).
    void TryReportBestScore();
    void StoreScore(int64_t score);
    // The leaderboard button.
    void OnShowOrder();

private:
    static void reportScore(platform::SocialPlatform& service, const std::string& board, int64_t score);
};
