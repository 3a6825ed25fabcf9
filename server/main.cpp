// corvalin-board: the online leaderboard service and its verify workers.
#include <memory>

#include "server/BoardCommand.h"
#include "server/NoVerifierJudge.h"

int main(int argc, char** argv) {
    // The judge that plays replays with the game's session code plugs in here.
    return server::runBoardCommand(argc, argv, [] { return std::make_unique<server::NoVerifierJudge>(); });
}
