/*
 * Runs the ad event rules over a folder of stored inputs, first as they are and then with random
 * changes. Both tests go through violation(), which returns the broken rule as text, so a failure
 * can show the rule next to the input that broke it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "tests/fuzz/AdEventTextFuzz.h"

namespace {

std::vector<std::string> inputs() {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(CORVALIN_FUZZ_INPUTS "/adevents")) {
        // Binary mode keeps line endings and zero bytes as stored.
        std::ifstream file(entry.path(), std::ios::binary);
        out.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return out;
}

std::string violation(const std::string& input) {
    return adEventTextViolation(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

TEST(AdEventTextFuzzTest, TheStoredInputsKeepEveryRule) {
    const auto corpus = inputs();
    // Keeps the test from passing on a nearly empty folder.
    ASSERT_GE(corpus.size(), 10u);
    for (const std::string& input : corpus) {
        EXPECT_EQ(violation(input), "") << input;
        // Comes after the check above because it aborts the whole program on a broken rule, by
        // which time the rule has been reported.
        EXPECT_EQ(fuzzAdEventText(reinterpret_cast<const uint8_t*>(input.data()), input.size()), 0);
    }
}

// A short, repeatable fuzzing run in the suite: the stored inputs with bytes changed, cut and
// spliced; a longer run belongs to a fuzzer.
TEST(AdEventTextFuzzTest, MutatedInputsKeepEveryRule) {
    const auto corpus = inputs();
    std::mt19937 random(20261223);
    const std::string words[] = {"REWARDAPPROVEDINFO", "HIDDENREWARDED", "LOADEDREWARDED", "LOADREWARDEDFAILED", "|", "\n"};
    for (int run = 0; run < 3000; ++run) {
        std::string input = corpus[random() % corpus.size()];
        // Counts down to 0 inclusive, so a run makes one to four changes.
        for (int change = int(random() % 4); change >= 0; --change) {
            // The position may equal the size, which insert() and erase() accept; overwriting a
            // byte needs a position before the end.
            const size_t at = input.empty() ? 0 : random() % (input.size() + 1);
            switch (random() % 4) {
                case 0:
                    if (!input.empty() && at < input.size()) input[at] = char(random());
                    break;
                case 1:
                    input.erase(at, random() % 8);
                    break;
                case 2:
                    // Whole event names reach the adapter's branches far more often than random
                    // bytes would.
                    input.insert(at, words[random() % std::size(words)]);
                    break;
                default:
                    input += "\n" + corpus[random() % corpus.size()];
            }
        }
        ASSERT_EQ(violation(input), "") << "run " << run << ": " << input;
    }
}

}  // namespace
