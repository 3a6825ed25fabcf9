/*
 * Runs the online leaderboard service against the fake board over real loopback HTTP. The fixture
 * can open and close a game several times in one test while the board, the folder and the logged
 * lines stay, so a later run sees what an earlier one left. Two kinds of time are kept apart: the
 * network takes real time, bounded by framesUntil, while the waits between tries follow a number
 * the test moves. Answers are collected by callbacks that also check they arrive inside a world
 * step. The last test takes the same path through a whole GameSession.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "content/ContentLoader.h"
#include "engine/core/World.h"
#include "game/social/GoogleService.h"
#include "engine/ui/Text.h"
#include "platform/files/FilePreferenceStore.h"
#include "platform/online/Base64.h"
#include "platform/online/OnlineSocialService.h"
#include "platform/overlay/LeaderboardOverlay.h"
#include "session/GameSession.h"
#include "tests/platform/BoardRowTexts.h"
#include "tests/platform/TempDir.h"
#include "tests/platform/online/FakeBoard.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

// A run of the game against the fake board: its own world, the board's store in a profile folder
// that outlives the run, and a clock the test moves for the waits between tries.
class OnlineSocialServiceTest : public testing::Test {
protected:
    ~OnlineSocialServiceTest() override { closeGame(); }

    void openGame() {
        store = std::make_unique<FilePreferenceStore>(dir.path(), "board");
        world = std::make_unique<engine::World>();
        service = world->createObject("gamesService")->addComponent<OnlineSocialService>();
        service->log = [this](const std::string& line) { lines.push_back(line); };
        service->now = [this] { return clock; };
        service->playerName = "ann";
        service->replaySoFar = [] { return std::string("\x01\x02replay", 8); };
        const BoardUrl url = BoardUrl::parse(board.url());
        service->connect(url, makeBoardTransport(url), *store);
        world->finishLoading();
        service->activate();
    }
    void closeGame() {
        // The world goes first because the service in it was handed the store. The raw pointer is
        // cleared since its object went with the world.
        world.reset();
        store.reset();
        service = nullptr;
    }

    // Frames, as the game runs them, until `done` (false after 5 s of them).
    bool framesUntil(const std::function<bool()>& done) {
        // Real time rather than the test's clock, because the board answers over a real socket.
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            frame();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    // Frames for a while: time for anything that would be sent to be sent and answered.
    void framesFor(std::chrono::milliseconds span) {
        const auto end = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < end) {
            frame();
            std::this_thread::sleep_for(1ms);
        }
    }
    // The flag is up only during the step, which lets record() tell an answer given in an update
    // from one given straight from the calling code.
    void frame() {
        inFrame = true;
        world->step(1 / 60.f);
        inFrame = false;
    }
    SocialPlatform::Answer record(const std::string& what) {
        return [this, what](bool success) {
            EXPECT_TRUE(inFrame) << what << ": answered outside the service's update";
            answers.push_back(what + (success ? " ok" : " failed"));
        };
    }
    void signIn() {
        service->authenticate(record("sign-in"));
        ASSERT_TRUE(framesUntil([&] { return !answers.empty(); }));
        ASSERT_EQ(answers.back(), "sign-in ok");
        // Later checks wait for the first new answer, so the one for the sign-in must not remain.
        answers.clear();
    }
    // Reports and waits for the answer.
    std::string report(int64_t score) {
        // Waits for one answer more than before, so earlier answers do not end the wait. EXPECT is
        // used because ASSERT needs a function that returns void.
        const size_t before = answers.size();
        service->reportScore(score, "TEST-board", record("report"));
        EXPECT_TRUE(framesUntil([&] { return answers.size() > before; }));
        return answers.empty() ? "" : answers.back();
    }
    bool logged(const std::string& part) const {
        // Searches the lines of the whole test, including runs already closed, so a caller needs a
        // text that earlier runs did not log.
        for (const auto& line : lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    test::TempDir dir;
    test::FakeBoard board;
    std::unique_ptr<FilePreferenceStore> store;
    std::unique_ptr<engine::World> world;
    OnlineSocialService* service = nullptr;
    // In seconds: adding 2 lets a wait of 2 s run out.
    double clock = 1000;
    bool inFrame = false;
    std::vector<std::string> answers;
    std::vector<std::string> lines;
};

TEST_F(OnlineSocialServiceTest, SignsInOnceKeepsTheTokenInAPrivateFileAndTheNextRunUsesIt) {
    openGame();
    EXPECT_FALSE(service->isAuthenticated());
    service->authenticate(record("first"));
    service->authenticate(record("second"));  // while the first is on its way
    ASSERT_TRUE(framesUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers, (std::vector<std::string>{"first ok", "second ok"}));
    EXPECT_EQ(board.registrations(), 1);

    EXPECT_EQ(report(500), "report ok");
    ASSERT_EQ(board.posts().size(), 1u);
    const test::FakeBoard::Post sent = board.posts()[0];
    EXPECT_EQ(sent.score, 500);
    // Eight bytes are two groups of three and a rest of two, which gives 12 characters with one =
    // at the end.
    EXPECT_EQ(sent.replay, "AQJyZXBsYXk=") << "the replay so far, in base64";
    EXPECT_EQ(sent.replay, base64Encode(std::string("\x01\x02replay", 8)));
    EXPECT_FALSE(sent.bearer.empty());
    EXPECT_EQ(service->queuedReports(), 0u);

    struct stat info {};
    ASSERT_EQ(::stat((dir / "board.json").c_str(), &info), 0);
    // The mask drops the file type bits; 0600 lets the owner read and write and gives group and
    // others nothing.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_NE(test::readFile(dir / "board.json").find(sent.bearer), std::string::npos);
    closeGame();

    openGame();
    // Checked before authenticate is called or a frame is run in this game, so the account can
    // come only from what the folder holds.
    EXPECT_TRUE(service->isAuthenticated()) << "signed in from the kept account";
    answers.clear();
    service->authenticate(record("again"));
    ASSERT_TRUE(framesUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers.back(), "again ok");
    EXPECT_EQ(report(600), "report ok");
    EXPECT_EQ(board.registrations(), 1) << "no second account";
    ASSERT_EQ(board.posts().size(), 2u);
    EXPECT_EQ(board.posts()[1].bearer, sent.bearer);
    // The second report is a new one, so it has its own id; a resend would repeat the old one.
    EXPECT_NE(board.posts()[1].submission, sent.submission);
    for (const auto& line : lines) EXPECT_EQ(line.find(sent.bearer), std::string::npos) << "logged: " << line;
}

TEST_F(OnlineSocialServiceTest, AReportMadeOfflineIsQueuedAndSentWhenTheBoardIsBackUnderItsOneId) {
    openGame();
    signIn();
    board.stop();
    EXPECT_EQ(report(700), "report failed");
    EXPECT_EQ(service->queuedReports(), 1u);
    EXPECT_TRUE(logged("queued, next try in 2 s")) << testing::PrintToString(lines);
    const std::string id = service->queue()[0].submission;
    EXPECT_GE(id.size(), 8u);
    EXPECT_LE(id.size(), 64u);
    EXPECT_EQ(id.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-"), std::string::npos);
    // While the board is still away, a new report is queued without waiting for the network.
    EXPECT_EQ(report(710), "report failed");
    EXPECT_EQ(service->queuedReports(), 2u);
    closeGame();  // the game closes offline

    board.start();
    board.failNext(2, 503);  // the first two tries are taken in and lost on the way back
    openGame();
    ASSERT_EQ(service->queuedReports(), 2u) << "kept in the profile folder";
    // The full text with HTTP 503 is needed because the first run already logged a 2 s wait when
    // the board was away. The new run starts again at 2 s rather than carrying on from the old
    // delay.
    ASSERT_TRUE(framesUntil([&] { return logged("HTTP 503: not now); queued, next try in 2 s"); }));
    framesFor(100ms);
    EXPECT_EQ(board.posts().size(), 1u) << "not before the wait";
    // The clock goes from 1000 to 1002: the first wait is over, the second 503 follows and the
    // next try is due at 1006.
    clock += 2;
    ASSERT_TRUE(framesUntil([&] { return logged("next try in 4 s"); })) << "the wait doubles";
    EXPECT_EQ(board.posts().size(), 2u);
    // Now 1005.5, half a second short, so nothing may be sent; the next 0.5 reaches 1006.
    clock += 3.5;
    framesFor(100ms);
    EXPECT_EQ(board.posts().size(), 2u);
    clock += 0.5;
    ASSERT_TRUE(framesUntil([&] { return service->queuedReports() == 0; }));

    std::vector<std::string> ids;
    for (const auto& post : board.posts()) ids.push_back(post.submission + " " + std::to_string(post.score));
    // Report 700 takes three tries, answered 503, 503 and 202, before 710 gets its first: the
    // queue goes out oldest first.
    EXPECT_EQ(ids, (std::vector<std::string>{id + " 700", id + " 700", id + " 700",
                                             board.posts()[3].submission + " 710"}))
        << "a resend is the same submission";
    EXPECT_NE(board.posts()[3].submission, id);
    framesFor(50ms);
    EXPECT_EQ(board.posts().size(), 4u) << "a report taken is sent no more";
}

TEST_F(OnlineSocialServiceTest, EachAnswerOfTheBoardDecidesTheReportsFate) {
    struct Case {
        int status;
        std::string answer;
        size_t queued;  // after the answer
        bool signedIn;
    } cases[] = {
        {503, "report failed", 1, true},  // the board is down: later
        {429, "report failed", 1, true},  // too many: later
        {400, "report failed", 0, true},  // refused: sent again it would be refused again
        {401, "report failed", 1, false},  // the token is no longer known: after the next sign-in
    };
    for (const Case& c : cases) {
        answers.clear();
        openGame();
        signIn();
        board.failNext(1, c.status);
        EXPECT_EQ(report(1), c.answer) << c.status;
        EXPECT_EQ(service->queuedReports(), c.queued) << c.status;
        EXPECT_EQ(service->isAuthenticated(), c.signedIn) << c.status;
        // Clears a failure that was not used up, so that it cannot hit the next case.
        board.failNext(0, 0);
        closeGame();
        // Removed after the game is closed, so the old run cannot write it again. The next case
        // then registers afresh and starts with an empty queue, which the expected counts of 0 and
        // 1 rely on.
        std::filesystem::remove(dir / "board.json");
    }
}

TEST_F(OnlineSocialServiceTest, TooManyRequestsWaitsAsLongAsRetryAfterSays) {
    openGame();
    signIn();
    board.failNext(1, 429, "30");
    EXPECT_EQ(report(800), "report failed");
    EXPECT_TRUE(logged("HTTP 429: not now); queued, next try in 30 s")) << testing::PrintToString(lines);
    // The clock goes from 1000 to 1029, one second short of the 30 the board asked for; the step
    // to 1030 below lets the report go.
    clock += 29;
    framesFor(100ms);
    EXPECT_EQ(board.posts().size(), 1u);
    clock += 1;
    ASSERT_TRUE(framesUntil([&] { return service->queuedReports() == 0; }));
    ASSERT_EQ(board.posts().size(), 2u);
    EXPECT_EQ(board.posts()[1].submission, board.posts()[0].submission);
}

TEST_F(OnlineSocialServiceTest, TheFrameNeverWaitsOnTheBoardAndAnswersComeInTheServicesUpdate) {
    openGame();
    signIn();
    board.hold();
    service->reportScore(900, "TEST-board", record("report"));  // returns with the board holding it
    // One held post proves the request reached the board, so the silence that follows is the
    // board's and not a request still on its way.
    ASSERT_TRUE(framesUntil([&] { return board.held() == 1; }));
    framesFor(50ms);
    EXPECT_TRUE(answers.empty()) << "no answer before the board's";
    board.release();
    ASSERT_TRUE(framesUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<std::string>{"report ok"});  // record() checks it came in a frame
}

TEST_F(OnlineSocialServiceTest, TheBoardShowsTheBestTenAndThePlayersOwnRankMarkedByAccount) {
    openGame();
    auto* overlay = service->gameObject().addComponent<LeaderboardOverlay>();
    service->showScreen = [overlay](const LocalSocialService::Screen& s) { overlay->show(s); };
    signIn();
    const std::string me = *service->playerId();
    nlohmann::json top = nlohmann::json::array();
    // Row i has rank i + 1 and score 1000 - 10 * i. The modulo keeps the day to one digit: i = 8
    // gives 2026-01-09 and i = 9 goes back to 2026-01-01.
    for (int i = 0; i < 10; ++i)  // another player of the same name is among the best
        top.push_back({{"rank", i + 1}, {"id", "r" + std::to_string(i)}, {"name", i == 3 ? "ann" : "rival" + std::to_string(i)},
                       {"score", 1000 - 10 * i}, {"date", "2026-01-0" + std::to_string(i % 9 + 1)}});
    // Neighbours come along with the player's row, and only the player's own may be shown: ten
    // best rows plus this one make 11. The time after the day in its date is cut off on screen.
    nlohmann::json around = {{{"rank", 41}, {"id", "x"}, {"name", "bo"}, {"score", 906}, {"date", "2026-12-22"}},
                             {{"rank", 42}, {"id", me}, {"name", "ann"}, {"score", 905}, {"date", "2026-12-23T10:00:00Z"}},
                             {{"rank", 43}, {"id", "y"}, {"name", "cy"}, {"score", 904}, {"date", 0}}};
    board.setRows(top, around);

    service->showLeaderboard("TEST-board");
    EXPECT_FALSE(overlay->isOpen()) << "shown when the board has answered, in a frame";
    ASSERT_TRUE(framesUntil([&] { return overlay->isOpen(); }));
    const std::vector<std::string> shown = test::boardRowTexts(*world);
    ASSERT_EQ(shown.size(), 11u);
    EXPECT_EQ(shown[0], "1 rival0 1000 2026-01-01");
    EXPECT_EQ(shown[3], "4 ann 970 2026-01-04") << "a namesake is not the player";
    EXPECT_EQ(shown[10], "*42 ann (you) 905 2026-12-23");
    EXPECT_EQ(board.queries(), (std::vector<std::string>{"/v1/boards/best?top=10", "/v1/boards/best?around=" + me + "&n=1"}));

    // The player among the ten: marked there, no row below.
    top[5]["id"] = me;
    board.setRows(top, around);
    service->showLeaderboard("TEST-board");
    // The card is already open from the first request, so the change from 11 rows to 10 is what
    // shows that the new answer has arrived.
    ASSERT_TRUE(framesUntil([&] { return test::boardRowTexts(*world).size() == 10; }));
    EXPECT_EQ(test::boardRowTexts(*world)[5], "*6 rival5 (you) 950 2026-01-06");

    // Offline: the card says so instead of "no scores yet".
    overlay->close();
    board.stop();
    service->showLeaderboard("TEST-board");
    // Means something because the card was closed above; left open, it would pass before the
    // offline screen came.
    ASSERT_TRUE(framesUntil([&] { return overlay->isOpen(); }));
    bool notice = false;
    for (const auto& o : world->objects())
        if (o->activeInHierarchy() && o->name == "notice")
            notice = o->getComponent<engine::Text>()->text == OnlineSocialService::kUnavailableNotice;
    EXPECT_TRUE(notice);
    EXPECT_TRUE(test::boardRowTexts(*world).empty());
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// The game with --board: RANKING signs the player in on the board and shows its screen, and the
// account is kept beside the profile.
TEST(OnlineBoardInGameTest, TheGameWithABoardAddressTalksToThatBoard) {
    // The folder and the board are declared before the game so that they outlive it.
    test::TempDir dir;
    test::FakeBoard board;
    const ContentData content = ContentLoader::loadFile(ContentLoader::defaultPath());
    GameSession::Options options;
    options.profileDir = dir.path();
    options.seed = 1;
    options.boardUrl = board.url();
    options.playerName = "ann";
    GameSession game(content, options);
    ASSERT_NE(game.onlineService(), nullptr);
    ASSERT_NE(game.scene().googleService, nullptr);
    game.step();
    game.scene().googleService->OnShowOrder();
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!game.leaderboardScreen().isOpen() && std::chrono::steady_clock::now() < deadline) {
        game.step();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(game.leaderboardScreen().isOpen());
    // Nothing here calls authenticate, so the call to OnShowOrder has led to the registration
    // itself.
    EXPECT_EQ(board.registrations(), 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "board.json"));
    EXPECT_FALSE(std::filesystem::exists(dir / "leaderboard.json")) << "no local board beside it";
}

}  // namespace
}  // namespace platform
