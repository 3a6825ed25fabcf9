#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "platform/SocialPlatform.h"
#include "platform/local/LocalLeaderboard.h"

namespace platform {

class LocalClock;

// The games service of this machine, standing in for the online one: the player signs in on the
// first ask (or never, when told to refuse), scores go to a local leaderboard, and the
// leaderboard screen is drawn over the game. Like the online client it answers on the game
// thread a frame later, so the answers come from its own update, at the start of the next frame.
class LocalSocialService final : public engine::Behaviour<LocalSocialService>, public SocialPlatform {
public:
    enum class Mode {
        Accept,  // sign-in succeeds, reports are recorded
        Refuse,  // every sign-in fails
        Reject,  // sign-in succeeds, every report is answered with a failure
    };

    // The player's place on a board that sends only its best rows (the online one).
    struct OwnRank {
        int64_t rank = 0;
        LocalLeaderboard::Entry entry;
    };

    struct Screen {
        std::string leaderboardId;
        std::string player;                            // the signed-in player, whose row is marked
        std::vector<LocalLeaderboard::Entry> entries;  // best first
        // The player's row among entries when the service knows it by account (entries.size():
        // not among them); none: the row of the player's name.
        std::optional<size_t> mine;
        // The player's own rank and row when it is not among entries.
        std::optional<OwnRank> ownRank;
        // Said in place of the rows when the board could not be read.
        std::string notice;
    };

    Mode mode = Mode::Accept;
    std::string playerName = "Player";
    // Where the scores are kept; none: reports are answered but not kept.
    std::shared_ptr<LocalLeaderboard> leaderboard;
    const LocalClock* clock = nullptr;
    // Draws the leaderboard screen; none (headless): the screen is only logged.
    std::function<void(const Screen&)> showScreen;
    LogLine log = engine::Log::line;

    void update() override;

    void activate() override;
    bool isAuthenticated() const override { return signedIn_; }
    void authenticate(Answer answer) override;
    void reportScore(int64_t score, const std::string& leaderboardId, Answer answer) override;
    void showLeaderboard(const std::string& leaderboardId) override;

    bool active() const { return active_; }
    size_t pendingAnswers() const { return answers_.size(); }

private:
    void answerLater(Answer answer, bool success);

    bool active_ = false;
    bool signedIn_ = false;
    std::vector<std::function<void()>> answers_;
};

}  // namespace platform
