#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/util/Log.h"
#include "platform/LogLine.h"
#include "platform/PreferenceStore.h"
#include "platform/SocialPlatform.h"
#include "platform/local/LocalSocialService.h"
#include "platform/online/BoardRow.h"
#include "platform/online/BoardTransport.h"
#include "platform/online/BoardUrl.h"
#include "platform/online/ReportQueue.h"
#include "platform/online/RetrySchedule.h"

namespace platform {

// The online leaderboard as the game's games service. Sign-in registers the player once and keeps
// the account's token in the store (never logged or shown); a report is queued in the store before
// it is sent, under a submission id of its own, and stays there until the board takes it, so a
// report made offline (no answer, 5xx, 429) is sent again later, with waits that grow
// (RetrySchedule), under the same id. The leaderboard screen shows the best ten and the player's
// own rank. Requests never hold the frame: their answers reach the game from update, at the start
// of a frame, through the transport's deliverReady.
class OnlineSocialService final : public engine::Behaviour<OnlineSocialService>, public SocialPlatform {
public:
    static constexpr int kRowsFetched = 10;
    static constexpr const char* kUnavailableNotice = "The leaderboard cannot be reached now";

    // The board to talk to, its transport and where the account and the queue are kept; before
    // activate.
    void connect(const BoardUrl& url, std::shared_ptr<BoardTransport> transport, PreferenceStore& store);

    std::string playerName = "Player";  // sent at sign-in
    // The replay of the game so far, sent with each report; none: an empty replay.
    std::function<std::string()> replaySoFar;
    std::function<void(const LocalSocialService::Screen&)> showScreen;  // none: logged
    LogLine log = engine::Log::line;
    // Seconds on a steady clock, for the waits between tries.
    std::function<double()> now = steadySeconds;

    void update() override;

    void activate() override;
    bool isAuthenticated() const override { return active_ && account_.has_value(); }
    void authenticate(Answer answer) override;
    void reportScore(int64_t score, const std::string& leaderboardId, Answer answer) override;
    void showLeaderboard(const std::string& leaderboardId) override;

    size_t queuedReports() const { return queue_ ? queue_->reports().size() : 0; }
    const std::vector<ReportQueue::Report>& queue() const;
    // The player's id on the board, once signed in.
    std::optional<std::string> playerId() const;

    static double steadySeconds();

private:
    struct Account {
        std::string id;
        std::string token;
    };
    // The two requests behind one leaderboard screen: the best ten, and the rows around the player.
    struct BoardFetch {
        // Declared, so that clang sees it constructible before this class is complete.
        BoardFetch() {}
        LocalSocialService::Screen screen;
        std::string playerId;
        std::vector<BoardRow> top;
        std::optional<BoardRow> own;
        int waiting = 2;
        bool topFailed = false;
    };

    void answerLater(Answer answer, bool success);
    void loadAccount();
    void keepAccount();
    void finishSignIn(const BoardResponse& response);
    void send(const ReportQueue::Report& report, Answer answer);
    void sent(const ReportQueue::Report& report, const BoardResponse& response, const Answer& answer);
    void resendDue();
    void fetched(bool top, const BoardResponse& response);
    void showFetched();
    std::string accountKey() const { return "board:" + url_.origin() + ":account"; }

    BoardUrl url_;
    std::shared_ptr<BoardTransport> transport_;
    PreferenceStore* store_ = nullptr;
    std::optional<ReportQueue> queue_;
    std::optional<Account> account_;
    bool active_ = false;
    bool signingIn_ = false;
    std::vector<Answer> signInAnswers_;
    std::set<std::string> inFlight_;  // submission ids
    RetrySchedule retry_;
    std::vector<std::function<void()>> answers_;
    std::optional<BoardFetch> fetch_;
};

}  // namespace platform
