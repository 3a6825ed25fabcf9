#pragma once
#include "server/ReplayJudge.h"

namespace server::test {

// A judge of made-up replays for the tests: the text "score N", optionally followed by a line
// "slow MS" (the judgement takes that long). It accepts exactly the claimed score N.
class TextReplayJudge : public ReplayJudge {
public:
    Judgement judge(std::string_view replay, int claimedScore) override;
};

}  // namespace server::test
