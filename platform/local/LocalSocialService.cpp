#include "platform/local/LocalSocialService.h"

#include <exception>

#include "platform/LocalClock.h"
#include "platform/PlayerName.h"

namespace platform {

void LocalSocialService::update() {
    // Answers given while these run wait for the next frame, as the online client's would.
    std::vector<std::function<void()>> due;
    due.swap(answers_);
    for (auto& answer : due) answer();
}

void LocalSocialService::activate() {
    active_ = true;
}

void LocalSocialService::answerLater(Answer answer, bool success) {
    if (answer) answers_.push_back([answer = std::move(answer), success] { answer(success); });
}

void LocalSocialService::authenticate(Answer answer) {
    bool success = active_ && mode != Mode::Refuse;
    if (success) signedIn_ = true;
    answerLater(std::move(answer), success);
}

void LocalSocialService::reportScore(int64_t score, const std::string& leaderboardId, Answer answer) {
    bool success = signedIn_ && mode != Mode::Reject && !leaderboardId.empty();
    if (success && leaderboard) {
        try {
            leaderboard->submit(leaderboardId, playerName, score, clock ? clock->nowTicks() : 0);
        } catch (const std::exception& e) {
            // Whatever the board's store or its writer refuses, the report fails and play goes on.
            log(std::string("games service: cannot keep the score: ") + e.what());
            success = false;
        }
    }
    answerLater(std::move(answer), success);
}

void LocalSocialService::showLeaderboard(const std::string& leaderboardId) {
    if (!signedIn_) {
        log("games service: the leaderboard needs a signed-in player");
        return;
    }
    // As the board keeps names, so that the player's own row is found.
    Screen screen;
    screen.leaderboardId = leaderboardId;
    screen.player = PlayerName::clean(playerName);
    if (leaderboard) screen.entries = leaderboard->entries(leaderboardId);
    if (showScreen)
        showScreen(screen);
    else
        log("games service: leaderboard \"" + leaderboardId + "\" with " +
            std::to_string(screen.entries.size()) + " scores");
}

}  // namespace platform
