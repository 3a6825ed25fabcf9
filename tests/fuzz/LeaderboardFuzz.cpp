/*
 * Drives a local leaderboard through a whole session in a temporary directory, then opens its file
 * a second time. leaderboardFault splits the input and catches exceptions, while checkBoard loads
 * the board, reports a score, draws the overlay and compares what each stage holds. The session's
 * store, board and world live in an inner block, so the reopening happens after they are gone and
 * relies on what reached the disk.
 */
#include "tests/fuzz/LeaderboardFuzz.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "platform/PlayerName.h"
#include "platform/Utf8Text.h"
#include "platform/files/FilePreferenceStore.h"
#include "platform/local/LocalLeaderboard.h"
#include "platform/local/LocalSocialService.h"
#include "platform/overlay/LeaderboardOverlay.h"
#include "tests/platform/TempDir.h"

namespace {

constexpr const char* kBoard = "TEST";
constexpr int64_t kReported = 100;
constexpr size_t kLongestBoardLogLine = 400;

// Both checks rest on the rule that a name already repaired and cleaned comes out of the same
// function unchanged.
std::string nameFault(const std::string& name) {
    if (platform::Utf8Text::repaired(name) != name) return "a name that is not valid UTF-8";
    if (platform::PlayerName::clean(name) != name) return "a name that is not cut or still has controls";
    return "";
}

std::string entriesFault(const std::vector<platform::LocalLeaderboard::Entry>& entries) {
    for (const auto& e : entries)
        if (std::string f = nameFault(e.player); !f.empty()) return "on the board: " + f;
    return "";
}

// Looks only at visible text objects named "player", so a hidden row or another label is not
// judged. The length check allows six code points above the name's own limit.
std::string drawnFault(const engine::World& world) {
    for (const auto& o : world.objects()) {
        const auto* text = o->getComponent<engine::Text>();
        if (!text || o->name != "player" || !o->activeInHierarchy()) continue;
        if (platform::Utf8Text::repaired(text->text) != text->text) return "a drawn name that is not UTF-8";
        if (platform::Utf8Text::codePoints(text->text) > platform::PlayerName::kMaxCodePoints + 6)
            return "a drawn name longer than the cut";
    }
    return "";
}

std::string checkBoard(std::string_view login, const std::string& file) {
    platform::test::TempDir dir;
    // An empty file part writes nothing, so the board then starts without a file rather than with
    // an empty one.
    if (!file.empty()) platform::test::writeFile(dir / "leaderboard.json", file);
    std::vector<std::string> lines;
    const auto log = [&lines](const std::string& line) { lines.push_back(line); };
    const std::string user(login);
    // The lookup answers for USER alone, so the name depends on the input and not on the machine
    // running the test.
    const std::string player = platform::PlayerName::fromLogin(
        [&user](const std::string& name) -> std::optional<std::string> {
            if (name == "USER") return user;
            return std::nullopt;
        });
    if (std::string f = nameFault(player); !f.empty()) return "the login name: " + f;

    // Declared outside the block because the verdict is needed again after the reopening.
    std::vector<std::string> answers;
    {
        // The store comes first so that it is destroyed last, after the world and the board that
        // was built on it.
        platform::FilePreferenceStore store(dir.path(), "leaderboard", log);
        auto board = std::make_shared<platform::LocalLeaderboard>(store, log);
        if (std::string f = entriesFault(board->entries(kBoard)); !f.empty()) return f;

        engine::World world;
        auto* service = world.createObject("service")->addComponent<platform::LocalSocialService>();
        service->leaderboard = board;
        service->playerName = player;
        service->log = log;
        auto* overlay = service->gameObject().addComponent<platform::LeaderboardOverlay>();
        service->showScreen = [overlay](const platform::LocalSocialService::Screen& s) { overlay->show(s); };
        world.finishLoading();
        service->activate();
        service->authenticate({});
        world.step(1 / 60.f);
        service->reportScore(kReported, kBoard, [&answers](bool ok) { answers.push_back(ok ? "ok" : "failed"); });
        world.step(1 / 60.f);
        // Checked after one more step, so the answer must have come by then: zero answers is as
        // much a fault as two.
        if (answers.size() != 1) return "the report was answered " + std::to_string(answers.size()) + " times";
        const auto entries = board->entries(kBoard);
        if (std::string f = entriesFault(entries); !f.empty()) return f;
        bool kept = false;
        // At least, not exactly: if the file already gave this player 250, a report of 100 may
        // leave the 250 standing.
        for (const auto& e : entries) kept = kept || (e.player == player && e.score >= kReported);
        if (answers[0] == "ok" && !kept) return "a report answered ok is not on the board";
        if (answers[0] == "failed" && lines.empty()) return "a failed report says nothing";

        service->showLeaderboard(kBoard);
        if (!overlay->isOpen()) return "the board did not open";
        if (std::string f = drawnFault(world); !f.empty()) return f;
    }
    // Runs after the block has closed, so lines logged while loading, reporting, drawing and
    // shutting down are all covered.
    for (const std::string& line : lines)
        if (line.size() > kLongestBoardLogLine || line.find('\n') != std::string::npos)
            return "a log line that is not one short line";

    // What the game wrote opens again without complaint, the player's score on it.
    std::vector<std::string> reopenLines;
    platform::FilePreferenceStore reopened(dir.path(), "leaderboard",
                                           [&](const std::string& l) { reopenLines.push_back(l); });
    // The store must open quietly whatever the report's answer was. Returning here also means that
    // a line found further down can only come from the board.
    if (!reopenLines.empty()) return "the file the game wrote is unreadable: " + reopenLines.front();
    platform::LocalLeaderboard again(reopened, [&](const std::string& l) { reopenLines.push_back(l); });
    const auto entries = again.entries(kBoard);
    // A complaint from the board counts only after a successful report; after a failed one the
    // board's old, unreadable content may still be in the file.
    if (!reopenLines.empty() && answers[0] == "ok") return "the board the game wrote is unreadable: " + reopenLines.front();
    return entriesFault(entries);
}

}  // namespace

// "ann\n{}" gives the login "ann" and the file "{}". Without a newline the whole input is the
// login and the file is empty.
std::string leaderboardFault(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t end = input.find('\n');
    const std::string_view login = input.substr(0, end);
    const std::string file(end == std::string_view::npos ? std::string_view() : input.substr(end + 1));
    try {
        return checkBoard(login, file);
    } catch (const std::exception& e) {
        return std::string("an exception: ") + e.what();
    }
}

int fuzzLeaderboard(const uint8_t* data, size_t size) {
    const std::string fault = leaderboardFault(data, size);
    if (fault.empty()) return 0;
    std::fprintf(stderr, "leaderboard: %s\n", fault.c_str());
    std::abort();
}
