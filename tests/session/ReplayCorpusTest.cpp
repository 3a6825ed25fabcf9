// The regression corpus of tests/replays/: every recorded game of recipes.txt, played again, must
// end as its expected file says. After an intended change of play, `make replays` re-records them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "content/ContentLoader.h"
#include "engine/util/Log.h"
#include "session/replay/ReplayError.h"
#include "session/replay/ReplayVerifier.h"
#include "tests/platform/TempDir.h"

namespace {

// The folder beside the test data: data in "tests/data" gives "tests/replays". The path must not
// end in a slash, or parent_path() would strip only that.
const std::filesystem::path& replayCorpusFolder() {
    static const std::filesystem::path folder = std::filesystem::path(CORVALIN_TEST_DATA).parent_path() / "replays";
    return folder;
}

// The names of recipes.txt, in its order.
std::vector<std::string> replayRecipeNames() {
    // A file that cannot be opened gives no names and no error here; the count in the folder test
    // below then fails.
    std::ifstream in(replayCorpusFolder() / "recipes.txt");
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string name;
        // Takes the first word of the line and ignores the rest: "long-game 42" gives "long-game".
        // Blank lines yield no word, and a word starting with '#' marks a comment.
        if (fields >> name && name[0] != '#') names.push_back(name);
    }
    return names;
}

// Each field of the expected line that the verdict does not have, as "field: expected E, got G".
std::string verdictDifferences(const nlohmann::json& expected, const nlohmann::json& got) {
    // Stays empty when both sides agree, which is what the test checks. An expected bestScore of
    // 312 against 300 adds "bestScore: expected 312, got 300" on a line of its own.
    std::string said;
    for (const auto& [field, value] : expected.items()) {
        // Uses find() because operator[] on a const json must not be given a key that is absent.
        const auto found = got.find(field);
        const std::string gotText = found == got.end() ? "nothing" : found->dump();
        // Compares the written forms, so 1 and 1.0 count as different.
        if (gotText != value.dump()) said += "\n  " + field + ": expected " + value.dump() + ", got " + gotText;
    }
    // The second pass finds fields the verdict has gained; a new one fails every game whose
    // expected file lacks it.
    for (const auto& [field, value] : got.items())
        if (!expected.contains(field)) said += "\n  " + field + ": not expected, got " + value.dump();
    return said;
}

class ReplayCorpusTest : public ::testing::TestWithParam<std::string> {
protected:
    static const ContentData& content() {
        // gtest makes a new fixture object for each recipe; the static loads the content once for
        // all of them.
        static const ContentData data = ContentLoader::loadFile(ContentLoader::defaultPath());
        return data;
    }
};

TEST_P(ReplayCorpusTest, EndsAsExpected) {
    const std::string name = GetParam();
    const std::filesystem::path replay = replayCorpusFolder() / (name + ".cvr");
    const std::filesystem::path expectedFile = replayCorpusFolder() / (name + ".expected");
    ASSERT_TRUE(std::filesystem::exists(replay)) << replay << " is missing: run `make replays`";
    ASSERT_TRUE(std::filesystem::exists(expectedFile)) << expectedFile << " is missing: run `make replays`";
    const nlohmann::json expected = nlohmann::json::parse(platform::test::readFile(expectedFile));

    // The sink is shared by the whole process, so it is taken out again before the next ASSERT,
    // which may leave the test early.
    engine::Log::setSink([](const std::string&) {});
    std::string verdictLine;
    try {
        verdictLine = ReplayVerifier::verify(content(), platform::test::readFile(replay), "content/config.json").json();
    } catch (const ReplayError& e) {
        // The error text takes the verdict's place. It is not JSON, so the accept() check below
        // fails and prints it as the reason.
        verdictLine = e.what();
    }
    engine::Log::setSink({});
    ASSERT_TRUE(nlohmann::json::accept(verdictLine))
        << "replay " << name << " cannot be played: " << verdictLine << " (after an intended change: make replays)";
    const std::string said = verdictDifferences(expected, nlohmann::json::parse(verdictLine));
    EXPECT_TRUE(said.empty()) << "replay " << name << " no longer ends as expected:" << said
                              << "\n(after an intended change of play: make replays, and commit the new files)";
}

// gtest asks for the names when it registers the tests, before any of them runs, so each recipe
// becomes a test of its own.
INSTANTIATE_TEST_SUITE_P(Corpus, ReplayCorpusTest, ::testing::ValuesIn(replayRecipeNames()),
                         [](const auto& param) {
                             std::string name = param.param;
                             // gtest allows only letters, digits and underscores here: "long-game"
                             // becomes "long_game". Names that differ only in such characters
                             // would collide, and gtest refuses duplicates. The cast is needed
                             // because isalnum() is undefined for negative values.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// The corpus is what the README promises: the recipes name a dozen games, each with its files.
TEST(ReplayCorpusFolderTest, EveryRecipeHasItsReplayAndEveryReplayARecipe) {
    // Checks the way from file to recipe; that each recipe has its files is asserted by
    // EndsAsExpected.
    const std::vector<std::string> names = replayRecipeNames();
    EXPECT_GE(names.size(), 12u);
    for (const auto& entry : std::filesystem::directory_iterator(replayCorpusFolder())) {
        const std::string ext = entry.path().extension().string();
        // Passes over recipes.txt and whatever else lies in the folder.
        if (ext != ".cvr" && ext != ".expected") continue;
        const std::string stem = entry.path().stem().string();
        EXPECT_NE(std::find(names.begin(), names.end(), stem), names.end())
            << entry.path().filename() << " has no recipe in recipes.txt: it would never be re-recorded";
    }
}

}  // namespace
