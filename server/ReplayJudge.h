#pragma once
#include <string>
#include <string_view>

namespace server {

// What a judge made of one submitted replay.
struct Judgement {
    bool accepted = false;
    std::string reason;  // why it was rejected, one line; empty when accepted
};

// The service's one seam to the game: plays a replay and says whether it earns the claimed best
// score. A worker process runs one judgement at a time, so a judge need not be thread-safe.
class ReplayJudge {
public:
    virtual ~ReplayJudge() = default;
    virtual Judgement judge(std::string_view replay, int claimedScore) = 0;
};

}  // namespace server
