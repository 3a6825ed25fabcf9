#pragma once
#include <string>

#include "content/ContentData.h"
#include "server/ReplayJudge.h"

namespace server {

// The game's own judgement of a submitted score: the replay is played headless with the game's
// session code and the service's content, and the score counts only when the game played again
// ends with that best score and as the recording game saw it end.
class GameReplayJudge : public ReplayJudge {
public:
    // Throws ContentError when the content file cannot be loaded.
    explicit GameReplayJudge(const std::string& contentPath);
    Judgement judge(std::string_view replay, int claimedScore) override;

private:
    std::string contentPath_;
    ContentData content_;
};

}  // namespace server
