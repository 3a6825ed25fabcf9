/*
 * Drives the game's score reporting against a fake games service and compares two records: the
 * requests that reached the service and the lines that were logged. The fake queues its answers,
 * so a test can look at the state between a request and its answer before answerAll() releases
 * them. The fixture puts the fake into the scene's own service, and best() sets the profile score
 * that TryReportBestScore() weighs against the last one it took.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/util/Log.h"
#include "game/social/GoogleService.h"
#include "platform/SocialPlatform.h"
#include "tests/app/GameFixture.h"

namespace {

// A games service that writes down what it is asked and answers when the test says so.
class FakeSocial final : public platform::SocialPlatform {
public:
    bool signedIn = false;
    bool signInWorks = true;
    bool reportsWork = true;
    bool reportsThrow = false;
    std::vector<std::string> asks;
    std::vector<std::function<void()>> pending;

    void activate() override { asks.push_back("activate"); }
    bool isAuthenticated() const override { return signedIn; }
    void authenticate(Answer answer) override {
        asks.push_back("authenticate");
        pending.push_back([this, answer] {
            // The sign-in state changes when the answer is given, not when it is asked for, and
            // before the callback, so code run by the answer already sees the new state.
            signedIn = signInWorks;
            answer(signInWorks);
        });
    }
    void reportScore(int64_t score, const std::string& id, Answer answer) override {
        asks.push_back("report " + std::to_string(score) + " " + id);
        // Thrown after the request is noted but before an answer is queued, so such a report shows
        // in asks and is never called back.
        if (reportsThrow) throw std::runtime_error("the service's writer broke");
        pending.push_back([this, answer] { answer(reportsWork); });
    }
    void showLeaderboard(const std::string& id) override { asks.push_back("show " + id); }

    // Answers everything asked so far, and what those answers ask in turn.
    void answerAll() {
        while (!pending.empty()) {
            // The batch is moved out first because an answer may push onto pending, which would
            // invalidate the loop's iterators. A sign-in whose answer sends a report takes two
            // rounds: one for the sign-in, one for the report.
            auto due = std::move(pending);
            pending.clear();
            for (auto& a : due) a();
        }
    }
};

class GoogleServiceTest : public GameTest {
protected:
    GoogleServiceTest() {
        service().social = &social;
        service().leaderboardId = "TEST-board";
    }
    GoogleService& service() { return *session.scene().googleService; }
    void best(int score) { PlayerData::ins->data.bestScore = score; }

    FakeSocial social;
    engine::LogCapture log;
};

TEST_F(GoogleServiceTest, StartActivatesTheServiceAndTakesTheProfilesBestAsReported) {
    EXPECT_TRUE(session.socialService().active()) << "the scene's own service was activated at start-up";
    best(340);
    // The scene's start-up ran against another service, so start() is called by hand to run it
    // against the fake.
    service().start();
    EXPECT_EQ(social.asks, std::vector<std::string>{"activate"});
    EXPECT_EQ(service().curReportBestScore, 340);
    service().TryReportBestScore();
    EXPECT_EQ(social.asks.size(), 1u) << "a best brought from an earlier run is not sent";
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(GoogleServiceTest, OnlyAGrownBestIsReportedOnceAndTheReportIsLoggedBeforeItsAnswer) {
    social.signedIn = true;
    best(120);
    service().TryReportBestScore();
    service().TryReportBestScore();  // a second pass without a new best
    EXPECT_EQ(social.asks, std::vector<std::string>{"report 120 TEST-board"});
    // The score counts as reported from the moment it is sent, before any answer; that is why the
    // second pass above stays silent.
    EXPECT_EQ(service().curReportBestScore, 120);
    EXPECT_EQ(log.lines, std::vector<std::string>{"store score 120"});
    social.answerAll();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"store score 120", "reportscore True"}));

    best(120);
    service().TryReportBestScore();
    EXPECT_EQ(social.asks.size(), 1u) << "an equal best sends nothing";
    EXPECT_EQ(log.lines.size(), 2u) << "and logs nothing";
}

TEST_F(GoogleServiceTest, ARejectedReportIsLoggedAndNotRetried) {
    social.signedIn = true;
    social.reportsWork = false;
    best(50);
    service().TryReportBestScore();
    social.answerAll();
    // The rejected 50 is still the last score taken, so this pass finds nothing higher to send.
    service().TryReportBestScore();
    EXPECT_EQ(social.asks, std::vector<std::string>{"report 50 TEST-board"});
    EXPECT_EQ(log.lines, (std::vector<std::string>{"store score 50", "reportscore False"}));
}

TEST_F(GoogleServiceTest, AReportThatThrowsIsAFailedReportSignedInOrInTheSignInsAnswer) {
    social.reportsThrow = true;
    best(50);
    EXPECT_NO_THROW(service().TryReportBestScore());  // signed out: the report comes in the answer
    EXPECT_NO_THROW(social.answerAll());
    social.signedIn = true;
    best(60);
    EXPECT_NO_THROW(service().TryReportBestScore());
    EXPECT_EQ(social.asks, (std::vector<std::string>{"authenticate", "report 50 TEST-board", "report 60 TEST-board"}));
    // In the signed-out pass the throw comes inside the sign-in's answer, after "store score 50".
    // In the signed-in pass it comes during the report call itself, so its "reportscore False"
    // stands before "store score 60".
    EXPECT_EQ(log.lines, (std::vector<std::string>{"store score 50", "reportscore False", "reportscore False",
                                                   "store score 60"}));
}

TEST_F(GoogleServiceTest, SignedOutAReportSignsInFirstARefusalDropsTheScoreAndAHigherBestTriesAgain) {
    social.signInWorks = false;
    best(70);
    service().TryReportBestScore();
    EXPECT_EQ(social.asks, std::vector<std::string>{"authenticate"});
    social.answerAll();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"store score 70", "authenticated failed"}));
    service().TryReportBestScore();
    EXPECT_EQ(social.asks.size(), 1u) << "the dropped score waits for a higher one";

    social.signInWorks = true;
    // It takes a score above 70 to try again, because 70 was taken as the last reported one
    // although it never reached the service.
    best(90);
    service().TryReportBestScore();
    social.answerAll();
    EXPECT_EQ(social.asks,
              (std::vector<std::string>{"authenticate", "authenticate", "report 90 TEST-board"}));
    EXPECT_EQ(log.lines.back(), "reportscore True");
    EXPECT_TRUE(social.signedIn);
}

TEST_F(GoogleServiceTest, TheLeaderboardButtonSignsInFirstAndOpensTheBoardOnlyOnSuccess) {
    struct Case {
        bool signedIn, signInWorks;
        std::vector<std::string> asks;
        std::vector<std::string> lines;
    } cases[] = {
        {true, true, {"show TEST-board"}, {}},
        {false, true, {"authenticate", "show TEST-board"}, {}},
        {false, false, {"authenticate"}, {"authenticated failed"}},
    };
    // One service and one fake serve the whole table, so the records are emptied and both sign-in
    // flags set anew for every row.
    for (const auto& c : cases) {
        social.asks.clear();
        log.lines.clear();
        social.signedIn = c.signedIn;
        social.signInWorks = c.signInWorks;
        service().OnShowOrder();
        social.answerAll();
        EXPECT_EQ(social.asks, c.asks) << c.signedIn << c.signInWorks;
        EXPECT_EQ(log.lines, c.lines) << c.signedIn << c.signInWorks;
    }
}

}  // namespace
