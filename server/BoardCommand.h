#pragma once
#include <functional>
#include <memory>

#include "server/ReplayJudge.h"

namespace server {

using JudgeFactory = std::function<std::unique_ptr<ReplayJudge>()>;

// The command line of corvalin-board: `serve` (the HTTP service, optionally with its own verify
// workers) and `verify-worker` (one verifier, judging with what makeJudge gives).
int runBoardCommand(int argc, char** argv, const JudgeFactory& makeJudge);

}  // namespace server
