#pragma once
#include <functional>
#include <memory>
#include <string>

#include "server/ReplayJudge.h"

namespace server {

// Makes a worker's judge, with the game's content file it judges by (empty: the game's own).
using JudgeFactory = std::function<std::unique_ptr<ReplayJudge>(const std::string& contentPath)>;

// The command line of corvalin-board: `serve` (the HTTP service, optionally with its own verify
// workers) and `verify-worker` (one verifier, judging with what makeJudge gives).
int runBoardCommand(int argc, char** argv, const JudgeFactory& makeJudge);

}  // namespace server
