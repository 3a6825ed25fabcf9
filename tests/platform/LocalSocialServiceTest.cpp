/*
 * Follows a score through the local leaderboard and the social service in front of it, from stored
 * text to rows on the screen. The service hands reported scores to LocalLeaderboard, which keeps
 * them as text in a preference store, and answers its callers when the world is stepped by a
 * frame. It must be activated for a sign-in to succeed, and signed in for a board to be shown. The
 * leaderboard tests use file and memory stores directly; the service tests share a fixture whose
 * callbacks collect answers and log lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/files/FilePreferenceStore.h"
#include "platform/local/FixedLocalClock.h"
#include "platform/local/LocalLeaderboard.h"
#include "platform/local/LocalSocialService.h"
#include "platform/overlay/LeaderboardOverlay.h"
#include "tests/platform/BoardRowTexts.h"
#include "tests/platform/TempDir.h"

namespace platform {
namespace {

using Entry = LocalLeaderboard::Entry;
const int64_t kDay = kTicksPerDay;

TEST(LocalLeaderboardTest, KeepsEachPlayersBestBestFirstInItsOwnDurableFile) {
    test::TempDir dir;
    std::vector<std::string> lines;
    // Both stores and both boards below write to this one list, so the check at the end covers the
    // first run and the reopening.
    auto log = [&](const std::string& l) { lines.push_back(l); };
    {
        FilePreferenceStore profile(dir.path());  // the profile's store beside it is another file
        FilePreferenceStore store(dir.path(), "leaderboard", log);
        LocalLeaderboard board(store, log);
        board.submit("b", "ann", 300, 1 * kDay);
        board.submit("b", "bob", 500, 2 * kDay);
        board.submit("b", "ann", 200, 3 * kDay);  // lower: kept as it was
        board.submit("b", "cy", 300, 0);          // equal to ann's, made earlier
        board.submit("b", "bob", 500, 4 * kDay);  // equal: the first date stays
        board.submit("other", "ann", 7, 5 * kDay);
        // The board's key must not turn up in the other store, although both use the same
        // directory.
        EXPECT_FALSE(profile.hasKey("leaderboard:b"));
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "leaderboard.json"));
    // The first store and board are destroyed by now, so these entries can only come from the
    // file.
    FilePreferenceStore store(dir.path(), "leaderboard", log);
    LocalLeaderboard board(store, log);
    // Higher scores come first and equal ones are ordered by date: cy at tick 0 stands before ann
    // at day 1, although cy was submitted later.
    EXPECT_EQ(board.entries("b"),
              (std::vector<Entry>{{"bob", 500, 2 * kDay}, {"cy", 300, 0}, {"ann", 300, 1 * kDay}}));
    EXPECT_EQ(board.entries("other"), (std::vector<Entry>{{"ann", 7, 5 * kDay}}));
    EXPECT_TRUE(board.entries("none").empty());
    EXPECT_TRUE(lines.empty());
}

TEST(LocalLeaderboardTest, AnUnreadableBoardShowsEmptyAndIsKeptAsideBeforeItIsReplaced) {
    MemoryPreferenceStore store;
    std::vector<std::string> lines;
    LocalLeaderboard board(store, [&](const std::string& l) { lines.push_back(l); });
    // Three kinds of damage: text that is not JSON, an object where a list is needed, and a list
    // whose score is a string. Each read logs one line and leaves the stored text in place.
    for (const char* bad : {"not json", R"({"player":"a"})", R"([{"player":"a","score":"12","ticks":0}])"}) {
        store.setString("leaderboard:b", bad);
        EXPECT_TRUE(board.entries("b").empty()) << bad;
    }
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "leaderboard \"b\" is unreadable (it is not valid JSON); showing it empty");
    // The store still holds the third bad text. The submit must set it aside before writing the
    // new list, or the damaged record would be lost.
    board.submit("b", "ann", 10, 0);
    EXPECT_EQ(store.keptAside.size(), 1u);
    EXPECT_EQ(store.keptAside[0].text, R"([{"player":"a","score":"12","ticks":0}])");
    EXPECT_EQ(board.entries("b"), (std::vector<Entry>{{"ann", 10, 0}}));
}

class LocalSocialServiceTest : public testing::Test {
protected:
    // The service is fully wired before finishLoading. The store, clock and log it uses are
    // members of the fixture, so a test can look into them directly.
    LocalSocialServiceTest() {
        service = world.createObject("service")->addComponent<LocalSocialService>();
        service->leaderboard = std::make_shared<LocalLeaderboard>(store);
        service->clock = &clock;
        service->playerName = "ann";
        service->log = [this](const std::string& l) { lines.push_back(l); };
        world.finishLoading();
    }
    // The text is captured by value because the answer comes in a later frame, when the argument
    // may be gone.
    LocalSocialService::Answer record(const std::string& what) {
        return [this, what](bool success) { answers.push_back(what + (success ? " ok" : " failed")); };
    }

    engine::World world;
    MemoryPreferenceStore store;
    FixedLocalClock clock{ticksFromCivil(2026, 12, 23, 12)};
    LocalSocialService* service = nullptr;
    std::vector<std::string> answers;
    std::vector<std::string> lines;
};

TEST_F(LocalSocialServiceTest, AnswersComeAtTheStartOfTheNextFrame) {
    service->activate();
    service->authenticate(record("sign-in"));
    EXPECT_TRUE(answers.empty()) << "not while the caller is still running";
    // One step is one frame of a sixtieth of a second, and the waiting answer is delivered in it.
    world.step(1 / 60.f);
    EXPECT_EQ(answers, std::vector<std::string>{"sign-in ok"});
    EXPECT_TRUE(service->isAuthenticated());
    service->reportScore(120, "TEST-board", record("report"));
    world.step(1 / 60.f);
    EXPECT_EQ(answers.back(), "report ok");
    // The entry's date comes from the service's clock, which stands at noon on 23 December.
    EXPECT_EQ(service->leaderboard->entries("TEST-board"),
              (std::vector<Entry>{{"ann", 120, ticksFromCivil(2026, 12, 23, 12)}}));
}

// Reject differs from Refuse in letting the sign-in through and failing only the report. In the
// failing cases the board must stay empty as well, so a refused score is not kept quietly.
TEST_F(LocalSocialServiceTest, EachModeAnswersAsTheServiceWouldFail) {
    struct Case {
        LocalSocialService::Mode mode;
        bool activate;
        std::vector<std::string> answers;
        size_t kept;
    } cases[] = {
        {LocalSocialService::Mode::Accept, true, {"sign-in ok", "report ok"}, 1},
        {LocalSocialService::Mode::Refuse, true, {"sign-in failed", "report failed"}, 0},
        {LocalSocialService::Mode::Reject, true, {"sign-in ok", "report failed"}, 0},
        {LocalSocialService::Mode::Accept, false, {"sign-in failed", "report failed"}, 0},  // never activated
    };
    for (const auto& c : cases) {
        // A world and store for each case keep scores and sign-in state from leaking into the
        // next. The answers list belongs to the fixture, because record() appends there, so it is
        // cleared by hand.
        engine::World w;
        MemoryPreferenceStore s;
        auto* svc = w.createObject("service")->addComponent<LocalSocialService>();
        svc->mode = c.mode;
        svc->leaderboard = std::make_shared<LocalLeaderboard>(s);
        w.finishLoading();
        answers.clear();
        if (c.activate) svc->activate();
        svc->authenticate(record("sign-in"));
        w.step(1 / 60.f);
        svc->reportScore(10, "b", record("report"));
        w.step(1 / 60.f);
        EXPECT_EQ(answers, c.answers) << int(c.mode) << c.activate;
        EXPECT_EQ(svc->leaderboard->entries("b").size(), c.kept) << int(c.mode) << c.activate;
    }
}

TEST_F(LocalSocialServiceTest, TheBoardShowsTheBestTenWithDatesAndMarksThePlayerAlsoBelowTheTen) {
    auto* overlay = service->gameObject().addComponent<LeaderboardOverlay>();
    // The service knows no overlay; it hands the finished screen to this callback.
    service->showScreen = [overlay](const LocalSocialService::Screen& s) { overlay->show(s); };
    service->activate();
    // An empty callback is accepted by a caller that does not wait for the answer.
    service->authenticate({});
    world.step(1 / 60.f);
    // The rivals score 1000 down to 900 in steps of 10. With 905 ann falls between rival9 (910)
    // and rival10 (900), which makes her 11th and leaves rival10 off the screen.
    for (int i = 0; i < 11; ++i)
        service->leaderboard->submit("b", "rival" + std::to_string(i), 1000 - i * 10,
                                     ticksFromCivil(2026, 1, 1 + i));
    service->leaderboard->submit("b", "ann", 905, ticksFromCivil(2026, 12, 23));

    service->showLeaderboard("b");
    world.step(1 / 60.f);
    std::vector<std::string> shown = test::boardRowTexts(world);
    // Ten rows plus the player's own.
    ASSERT_EQ(shown.size(), 11u);
    EXPECT_EQ(shown[0], "1 rival0 1000 2026-01-01");
    EXPECT_EQ(shown[9], "10 rival9 910 2026-01-10");
    EXPECT_EQ(shown[10], "*11 ann (you) 905 2026-12-23") << "the player's own row below the ten";

    service->leaderboard->submit("b", "ann", 2000, ticksFromCivil(2026, 12, 24));
    service->showLeaderboard("b");  // opening again replaces the screen
    world.step(1 / 60.f);
    shown = test::boardRowTexts(world);
    // Now ann is among the ten, so no extra row is added. Rows left over from the first screen
    // would raise this count.
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown[0], "*1 ann (you) 2000 2026-12-24");

    // Every button of the board has a picture of its own: one without would be drawn as a plain
    // button face, and the press blocker would cover the whole screen with it.
    for (const auto& o : world.objects()) {
        if (o->activeInHierarchy() && o->getComponent<engine::Button>()) {
            EXPECT_NE(o->getComponent<engine::Image>(), nullptr) << o->name;
        }
    }

    // The close button is the last one made: it lies over every screen of the game.
    engine::Button* close = nullptr;
    // The loop runs to the end without a break, so the last active button in the world's order is
    // kept. This relies on objects() listing objects in the order they were made.
    for (const auto& o : world.objects())
        if (auto* b = o->getComponent<engine::Button>(); b && o->activeInHierarchy()) close = b;
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->handler, "Leaderboard.OnBtnClose");
    close->click();
    world.step(1 / 60.f);
    EXPECT_FALSE(overlay->isOpen());
    EXPECT_TRUE(test::boardRowTexts(world).empty());
}

// The service is activated but never signed in. No frame is stepped, so the refusal must be logged
// within the call itself.
TEST_F(LocalSocialServiceTest, SignedOutTheBoardIsNotShown) {
    int shown = 0;
    service->showScreen = [&](const LocalSocialService::Screen&) { ++shown; };
    service->activate();
    service->showLeaderboard("b");
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(lines, std::vector<std::string>{"games service: the leaderboard needs a signed-in player"});
}

}  // namespace
}  // namespace platform
