#include "game/social/GoogleService.h"

#include <exception>

#include "engine/util/Log.h"
#include "game/profile/PlayerData.h"
#include "platform/SocialPlatform.h"

void GoogleService::start() {
    if (social) social->activate();
    // A best score brought from an earlier run counts as reported: only scores beaten now are sent.
    curReportBestScore = PlayerData::ins ? PlayerData::ins->data.bestScore : 0;
}

void GoogleService::TryReportBestScore() {
    if (!PlayerData::ins) return;
    const int best = PlayerData::ins->data.bestScore;
    if (curReportBestScore >= best) return;
    StoreScore(best);
    // Moves on when asked, not when answered: a failed report waits for a higher score.
    curReportBestScore = PlayerData::ins->data.bestScore;
    engine::Log::line("store score " + std::to_string(curReportBestScore));
}

void GoogleService::StoreScore(int64_t score) {
    if (!social) return;
    if (social->isAuthenticated()) {
        reportScore(*social, leaderboardId, score);
        return;
    }
    // The answers hold what they need by value: the component may be gone when they come.
    social->authenticate([service = social, board = leaderboardId, score](bool success) {
        if (success)
            reportScore(*service, board, score);
        else
            engine::Log::line("authenticated failed");
    });
}

void GoogleService::reportScore(platform::SocialPlatform& service, const std::string& board, int64_t score) {
    const auto logAnswer = [](bool success) {
        engine::Log::line(std::string("reportscore ") + (success ? "True" : "False"));
    };
    // A service that throws has failed the report: the frame, and the level just passed, go on.
    try {
        service.reportScore(score, board, logAnswer);
    } catch (const std::exception&) {
        logAnswer(false);
    }
}

void GoogleService::OnShowOrder() {
    if (!social) return;
    if (social->isAuthenticated()) {
        social->showLeaderboard(leaderboardId);
        return;
    }
    social->authenticate([service = social, board = leaderboardId](bool success) {
        if (success)
            service->showLeaderboard(board);
        else
            engine::Log::line("authenticated failed");
    });
}
