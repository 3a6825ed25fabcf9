// The server tests' entry. `corvalin_server_tests verify-worker ...` is a verify worker judging
// with the tests' judge and `serve ...` the service, so the fault tests can kill a process of the
// real command.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "server/BoardCommand.h"
#include "tests/server/TextReplayJudge.h"

int main(int argc, char** argv) {
    if (argc > 1 && (std::strcmp(argv[1], "verify-worker") == 0 || std::strcmp(argv[1], "serve") == 0))
        return server::runBoardCommand(argc, argv,
                                       [](const std::string&) { return std::make_unique<server::test::TextReplayJudge>(); });
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
