#pragma once
#include "server/ReplayJudge.h"

namespace server {

// The judge of a build without the game's replay verifier: it accepts nothing, so no score
// reaches the board unverified.
class NoVerifierJudge : public ReplayJudge {
public:
    Judgement judge(std::string_view replay, int claimedScore) override;
};

}  // namespace server
