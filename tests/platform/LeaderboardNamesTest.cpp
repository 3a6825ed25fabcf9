// Names from a damaged board, a hostile login or the page: kept, stored and drawn cut and valid.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/PlayerName.h"
#include "platform/Utf8Text.h"
#include "platform/files/FilePreferenceStore.h"
#include "platform/local/LocalLeaderboard.h"
#include "platform/local/LocalSocialService.h"
#include "platform/overlay/LeaderboardOverlay.h"
#include "tests/platform/TempDir.h"

namespace platform {
namespace {

using BoardEntry = LocalLeaderboard::Entry;
// U+FFFD in UTF-8, the replacement character expected where a name held an invalid byte.
const std::string kReplaced = "\xEF\xBF\xBD";
const std::string kMegabyteName(1000000, 'm');

std::string boardText(const std::vector<std::pair<std::string, int>>& entries) {
    std::string text = "[";
    for (const auto& [player, score] : entries) {
        // A length above 1 means that an entry already follows the opening bracket.
        if (text.size() > 1) text += ",";
        // Written by hand: the library would refuse to write the invalid bytes.
        text += "{\"player\":\"" + player + "\",\"score\":" + std::to_string(score) + ",\"ticks\":0}";
    }
    return text + "]";
}

TEST(LeaderboardNamesTest, ADamagedBoardLoadsWithEveryNameCutAndReportsGoOnToIt) {
    MemoryPreferenceStore store;
    std::vector<std::string> lines;
    LocalLeaderboard board(store, [&](const std::string& l) { lines.push_back(l); });
    // Stored after the board object was made, so entries() has to fetch it from the store when
    // asked.
    store.setString("leaderboard:b", boardText({{"caf\xE9", 50}, {kMegabyteName, 40}, {"ev\\u0000il\\nname", 30}, {"ann", 20}}));

    // E9 opens a three-byte UTF-8 sequence that never continues, so it becomes one replacement
    // character. The escaped zero and line break are dropped, which turns the third name into
    // "evilname", and the million letters are cut to 32.
    EXPECT_EQ(board.entries("b"), (std::vector<BoardEntry>{{"caf" + kReplaced, 50, 0},
                                                            {std::string(32, 'm'), 40, 0},
                                                            {"evilname", 30, 0},
                                                            {"ann", 20, 0}}));
    EXPECT_TRUE(lines.empty()) << lines.front();

    // The same player by the same raw name: one entry, raised.
    board.submit("b", "caf\xE9", 60, 1);
    // The longer name is cut to the same 32 letters, so it raises the existing entry from 40 to 45
    // instead of adding a fifth.
    board.submit("b", kMegabyteName + "more", 45, 2);
    EXPECT_EQ(board.entries("b"), (std::vector<BoardEntry>{{"caf" + kReplaced, 60, 1},
                                                            {std::string(32, 'm'), 45, 2},
                                                            {"evilname", 30, 0},
                                                            {"ann", 20, 0}}));
    EXPECT_LT(store.values.at("leaderboard:b").size(), 400u) << "the names are stored cut";
    EXPECT_TRUE(store.keptAside.empty()) << "a board that could be read is not set aside";
}

TEST(LeaderboardNamesTest, AMegabyteNameInTheBoardsFileLoadsCut) {
    test::TempDir dir;
    const nlohmann::json file = {{"leaderboard:b", boardText({{kMegabyteName, 7}, {"ann", 3}})}};
    test::writeFile(dir / "leaderboard.json", file.dump());
    // A file over the limit would be set aside unread, and the test would then say nothing about
    // the names.
    ASSERT_LT(file.dump().size(), FilePreferenceStore::kMaxFileBytes);
    std::vector<std::string> lines;
    FilePreferenceStore store(dir.path(), "leaderboard", [&](const std::string& l) { lines.push_back(l); });
    LocalLeaderboard board(store);
    EXPECT_EQ(board.entries("b"), (std::vector<BoardEntry>{{std::string(32, 'm'), 7, 0}, {"ann", 3, 0}}));
    EXPECT_TRUE(lines.empty());
}

// A store whose writer fails with something other than its own error.
class BrokenWriterStore final : public PreferenceStore {
public:
    using PreferenceStore::getString;
    // Reads find nothing and do not fail, so the board starts empty and the write is the step that
    // breaks.
    std::optional<std::string> getString(const std::string&) const override { return std::nullopt; }
    void setString(const std::string&, const std::string&) override { throw std::runtime_error("writer broke"); }
    bool hasKey(const std::string&) const override { return false; }
    void keepAside(const std::string&, const std::string&) override {}
};

// Builds a signed-in games service in a small world and collects its answers and log lines.
class LeaderboardNamesServiceTest : public testing::Test {
protected:
    // Board, name and log are set before activate, so the service has them from its start. One
    // frame runs after authenticate, so that the sign-in can finish before a test reports or shows
    // scores.
    LocalSocialService* makeService(std::shared_ptr<LocalLeaderboard> board, const std::string& name) {
        auto* service = world.createObject("service")->addComponent<LocalSocialService>();
        service->leaderboard = std::move(board);
        service->playerName = name;
        service->log = [this](const std::string& l) { lines.push_back(l); };
        world.finishLoading();
        service->activate();
        service->authenticate({});
        world.step(1 / 60.f);
        return service;
    }
    // Each call of the answer adds one element, so comparing the whole list also catches an answer
    // that is missing or given twice.
    LocalSocialService::Answer record() {
        return [this](bool success) { answers.push_back(success ? "ok" : "failed"); };
    }

    engine::World world;
    std::vector<std::string> answers;
    std::vector<std::string> lines;
};

TEST_F(LeaderboardNamesServiceTest, AReportUnderANameThatIsNotUtf8IsKeptUnderTheValidName) {
    MemoryPreferenceStore store;
    auto board = std::make_shared<LocalLeaderboard>(store);
    LocalSocialService* service = makeService(board, "caf\xE9");
    // The raw name must not surface as an exception from the JSON library, which refuses to write
    // invalid UTF-8.
    EXPECT_NO_THROW(service->reportScore(72, "b", record()));
    world.step(1 / 60.f);
    EXPECT_EQ(answers, std::vector<std::string>{"ok"});
    EXPECT_EQ(board->entries("b"), (std::vector<BoardEntry>{{"caf" + kReplaced, 72, 0}}));
}

TEST_F(LeaderboardNamesServiceTest, AnyFailureToKeepTheScoreIsAFailedReport) {
    BrokenWriterStore store;
    LocalSocialService* service = makeService(std::make_shared<LocalLeaderboard>(store), "ann");
    EXPECT_NO_THROW(service->reportScore(72, "b", record()));
    world.step(1 / 60.f);
    EXPECT_EQ(answers, std::vector<std::string>{"failed"});
    // The exception's own text is carried into the log line, while the caller learns just that the
    // report failed.
    EXPECT_EQ(lines, std::vector<std::string>{"games service: cannot keep the score: writer broke"});
}

TEST_F(LeaderboardNamesServiceTest, LongNamesAreDrawnCutAndStayOnTheCard) {
    MemoryPreferenceStore store;
    const std::string login(131000, 'W');  // the widest letter
    // The player's own login is among the stored names, uncut, so its row has to be recognised as
    // the player's after the cut as well.
    store.setString("leaderboard:b", boardText({{kMegabyteName, 900}, {"ann", 800}, {login, 700}}));
    LocalSocialService* service = makeService(std::make_shared<LocalLeaderboard>(store), login);
    auto* overlay = service->gameObject().addComponent<LeaderboardOverlay>();
    // Hands the service's screen to the overlay; the rows appear as objects in the world.
    service->showScreen = [overlay](const LocalSocialService::Screen& s) { overlay->show(s); };
    service->showLeaderboard("b");

    std::vector<std::string> names;
    for (const auto& o : world.objects()) {
        const auto* text = o->getComponent<engine::Text>();
        if (!text || o->name != "player") continue;
        names.push_back(text->text);
        // The position is the middle of the text box, so half the width leads to its left edge.
        const float left = o->transform.localPosition().x - text->width / 2;
        // DejaVu Sans's widest letters are about one em: a name of them still fits its box
        // (so it is not wrapped) and ends left of the card's right edge, 320.
        const float widest = text->fontSize * 1.0f * float(Utf8Text::codePoints(text->text));
        // The player's own row is the hardest case: 32 letters and " (you)" make 38 code points,
        // so its box must be at least 38 font sizes wide.
        EXPECT_LE(widest, text->width) << text->text;
        EXPECT_LE(left + widest, 320.f) << text->text;
        EXPECT_GE(left, -300.f);
    }
    // Rows come by falling score, 900, 800, 700. The mark is added after the cut, so it survives a
    // long name.
    EXPECT_EQ(names, (std::vector<std::string>{std::string(32, 'm'), "ann", std::string(32, 'W') + " (you)"}));
}

}  // namespace
}  // namespace platform
