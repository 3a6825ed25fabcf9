/*
 * Plays a submission again with content loaded once at construction and accepts it only when the
 * outcome matches both the recording and the claimed score; otherwise the reason says which check
 * failed.
 */
#include "server/judge/GameReplayJudge.h"

#include "content/ContentLoader.h"
#include "engine/util/Log.h"
#include "session/replay/ReplayError.h"
#include "session/replay/ReplayVerifier.h"

namespace server {

GameReplayJudge::GameReplayJudge(const std::string& contentPath)
    : contentPath_(contentPath.empty() ? ContentLoader::defaultPath() : contentPath),
      content_(ContentLoader::loadFile(contentPath_)) {
    // The game's own lines would flood the worker's log, one set a replay.
    engine::Log::setSink([](const std::string&) {});
}

Judgement GameReplayJudge::judge(std::string_view replay, int claimedScore) {
    // Only ReplayError becomes a verdict here; other exceptions go to the caller, and VerifyWorker
    // turns those derived from std::exception into rejections too.
    try {
        const ReplayVerdict verdict = ReplayVerifier::verify(content_, replay, "the service's content");
        if (!verdict.matchesRecording())
            return {false, "the replay does not end as its recording says it did"};
        if (verdict.result.bestScore != claimedScore)
            return {false, "the replay ends with a best score of " + std::to_string(verdict.result.bestScore) +
                               ", not the " + std::to_string(claimedScore) + " claimed"};
        return {true, ""};
    } catch (const ReplayError& e) {
        return {false, e.what()};
    }
}

}  // namespace server
