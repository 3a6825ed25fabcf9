// corvalin-board: the online leaderboard service and its verify workers.
#include <memory>

#include "server/BoardCommand.h"
#include "server/judge/GameReplayJudge.h"

int main(int argc, char** argv) {
    return server::runBoardCommand(argc, argv, [](const std::string& contentPath) {
        return std::make_unique<server::GameReplayJudge>(contentPath);
    });
}
