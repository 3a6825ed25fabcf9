/*
 * Reads the replay word by word from a stream and sleeps before it compares scores, so a slow
 * replay with a wrong claim takes its time too.
 */
#include "tests/server/TextReplayJudge.h"

#include <chrono>
#include <sstream>
#include <string>
#include <thread>

namespace server::test {

Judgement TextReplayJudge::judge(std::string_view replay, int claimedScore) {
    std::istringstream in{std::string(replay)};
    std::string word;
    int score = 0;
    if (!(in >> word >> score) || word != "score") return {false, "the replay is damaged"};
    int slowMs = 0;
    // Other trailing text is ignored, and "slow" without a number does not sleep.
    if (in >> word && word == "slow" && in >> slowMs)
        std::this_thread::sleep_for(std::chrono::milliseconds(slowMs));
    if (score != claimedScore)
        return {false, "the replay scores " + std::to_string(score) + ", not the claimed " +
                           std::to_string(claimedScore)};
    return {true, ""};
}

}  // namespace server::test
