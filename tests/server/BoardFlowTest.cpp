// A player's way through the board against the suite's Redis: register, submit, verification,
// the board; a forged score; a submission sent twice.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/BoardKeys.h"
#include "server/PlayerToken.h"
#include "server/VerifyWorker.h"
#include "tests/server/BoardTestKit.h"
#include "tests/server/TextReplayJudge.h"

namespace server::test {
namespace {

// The service runs on its own thread, but the worker moves only when a test calls judgeAll, so a
// test can look at a submission while it is still queued. Service, worker and keys all use
// testPrefix(), which is how they meet on the same data in the shared Redis.
class BoardFlowTest : public testing::Test {
protected:
    BoardFlowTest()
        : service(testServiceOptions()),
          client(service.client()),
          redis(suiteRedis(), std::chrono::seconds(5)) {
        WorkerOptions options;
        options.redis = suiteRedis();
        options.prefix = testPrefix();
        options.block = std::chrono::milliseconds(50);
        worker = std::make_unique<VerifyWorker>(options, judge);
    }

    // Judges everything queued.
    int judgeAll() {
        // A rejected submission counts as well as an accepted one, since step's answer tells only
        // that there was something to judge. Tests compare the count with what they sent to show
        // how many submissions really reached the queue.
        int judged = 0;
        while (worker->step()) ++judged;
        return judged;
    }

    nlohmann::json board(const std::string& query) {
        const auto result = client.Get("/v1/boards/best?" + query);
        // EXPECT rather than ASSERT, because ASSERT can be used only in a function returning void.
        // With no answer the caller gets a null value, whose size is 0, so the test goes on and
        // fails at its own checks.
        EXPECT_TRUE(result && result->status == 200) << (result ? result->body : "no answer");
        return result ? nlohmann::json::parse(result->body)["rows"] : nlohmann::json();
    }

    // A field that was never written reads as an empty string, not "0": the tests expect "" where
    // nothing was counted.
    std::string stat(const std::string& key, const std::string& field) {
        return redis.command({"HGET", key, field}).string();
    }

    // Members are built in this order, and client comes from service.client(), so service has to
    // stay above it.
    RunningService service;
    httplib::Client client;
    RedisConnection redis;
    BoardKeys keys{testPrefix()};
    TextReplayJudge judge;
    std::unique_ptr<VerifyWorker> worker;
};

TEST_F(BoardFlowTest, AnAcceptedReplayPutsTheBestScoreOnTheBoard) {
    const TestPlayer ann = registerPlayer(client, "Ann");
    const TestPlayer bob = registerPlayer(client, "Bob");
    const auto queued = submit(client, ann, "game-1", 300, "score 300");
    ASSERT_TRUE(queued);
    EXPECT_EQ(queued->status, 202);
    EXPECT_EQ(nlohmann::json::parse(queued->body)["state"], "/v1/submissions/game-1");
    // Nothing has stepped the worker yet, so this state cannot have changed in the meantime.
    EXPECT_EQ(stateOf(client, ann, "game-1"), "queued");
    ASSERT_EQ(submit(client, bob, "b", 500, "score 500")->status, 202);
    // A lower best later does not lower the board's.
    ASSERT_EQ(submit(client, ann, "game-2", 200, "score 200")->status, 202);
    EXPECT_EQ(judgeAll(), 3);

    EXPECT_EQ(stateOf(client, ann, "game-1"), "accepted");
    EXPECT_EQ(stateOf(client, ann, "game-2"), "accepted");
    const nlohmann::json rows = board("top=10");
    // Three accepted replays give two rows, since a player has one row holding the best score:
    // Ann's 300 stays when her later 200 is accepted.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["name"], "Bob");
    EXPECT_EQ(rows[0]["score"], 500);
    EXPECT_EQ(rows[0]["rank"], 1);
    EXPECT_EQ(rows[1]["name"], "Ann");
    EXPECT_EQ(rows[1]["score"], 300);
    EXPECT_EQ(rows[1]["id"], ann.id);
    EXPECT_EQ(rows[1]["date"].get<std::string>().size(), 10u);  // YYYY-MM-DD
    EXPECT_EQ(board("top=1").size(), 1u);

    // With n=0 the answer is the player's row alone, yet its rank is still the place on the whole
    // board, here 2 behind Bob.
    const nlohmann::json around = board("around=" + ann.id + "&n=0");
    ASSERT_EQ(around.size(), 1u);
    EXPECT_EQ(around[0]["rank"], 2);
    // Asking for five neighbours on a board of two is no error: the range is cut to the rows there
    // are.
    EXPECT_EQ(board("around=" + bob.id + "&n=5").size(), 2u);
    // A well-formed id that is not on the board gives 404; text that is no id gives 400, as the
    // request tests check.
    EXPECT_EQ(client.Get("/v1/boards/best?around=999999")->status, 404);
}

TEST_F(BoardFlowTest, AForgedScoreIsRejectedWithItsReasonAndStaysOffTheBoard) {
    const TestPlayer eve = registerPlayer(client, "Eve");
    // The text judge reads the score from the replay itself, so the claim of 9000 meets a replay
    // worth 120. The second submission has no readable score at all. Both are answered 202,
    // because judging comes only later.
    ASSERT_EQ(submit(client, eve, "forged", 9000, "score 120")->status, 202);
    ASSERT_EQ(submit(client, eve, "damaged", 10, "not a replay")->status, 202);
    EXPECT_EQ(judgeAll(), 2);

    const auto result = client.Get("/v1/submissions/forged", {{"Authorization", "Bearer " + eve.token}});
    const auto body = nlohmann::json::parse(result->body);
    EXPECT_EQ(body["state"], "rejected");
    EXPECT_EQ(body["reason"], "the replay scores 120, not the claimed 9000");
    EXPECT_EQ(stateOf(client, eve, "damaged"), "rejected");
    EXPECT_TRUE(board("top=100").empty());
    EXPECT_EQ(stat(keys.stats(), "rejected"), "2");
    EXPECT_EQ(stat(keys.stats(), "accepted"), "");
}

TEST_F(BoardFlowTest, ASubmissionSentTwiceIsQueuedAndCountedOnce) {
    const TestPlayer ann = registerPlayer(client, "Ann");
    const TestPlayer bob = registerPlayer(client, "Bob");
    // Both go out before the worker has run, so the second meets a submission still in the queue.
    // The repeat below, after judgeAll, meets one already settled; it is answered 202 too but
    // queues nothing.
    const auto first = submit(client, ann, "same", 50, "score 50");
    const auto again = submit(client, ann, "same", 50, "score 50");
    ASSERT_TRUE(first && again);
    EXPECT_EQ(again->status, 202);
    EXPECT_EQ(again->body, first->body);
    // The id is the player's own: another player's "same" is another submission.
    ASSERT_EQ(submit(client, bob, "same", 70, "score 70")->status, 202);
    // Two stream entries from three requests: one for Ann's pair and one for Bob's.
    EXPECT_EQ(redis.command({"XLEN", keys.submissions()}).integer(), 2);
    EXPECT_EQ(judgeAll(), 2);
    ASSERT_EQ(submit(client, ann, "same", 50, "score 50")->status, 202);
    EXPECT_EQ(judgeAll(), 0);
    EXPECT_EQ(stat(keys.player(ann.id), "accepted"), "1");
    EXPECT_EQ(stat(keys.stats(), "accepted"), "2");
}

TEST_F(BoardFlowTest, TheTokenIsKeptOnlyAsItsHashAndAnswersOnlyForItsPlayer) {
    const TestPlayer ann = registerPlayer(client, "Ann");
    const TestPlayer bob = registerPlayer(client, "Bob");
    EXPECT_TRUE(PlayerToken::wellFormed(ann.token));
    EXPECT_NE(ann.token, bob.token);
    EXPECT_EQ(stat(keys.player(ann.id), "token"), PlayerToken::hash(ann.token));
    // Looks through all keys this test has made. A token must not appear even as part of a key's
    // name, while in hashes each whole value is compared with it.
    const RedisReply everything = redis.command({"KEYS", testPrefix() + "*"});
    for (size_t i = 0; i < everything.size(); ++i) {
        const std::string key = everything.element(i).string();
        EXPECT_EQ(key.find(ann.token), std::string::npos) << key;
        // HVALS on a key of another type, such as the stream or the board's sorted set, is an
        // error in Redis.
        if (redis.command({"TYPE", key}).string() != "hash") continue;
        const RedisReply values = redis.command({"HVALS", key});
        for (size_t j = 0; j < values.size(); ++j) EXPECT_NE(values.element(j).string(), ann.token) << key;
    }
    ASSERT_EQ(submit(client, ann, "mine", 5, "score 5")->status, 202);
    EXPECT_EQ(stateOf(client, ann, "mine"), "queued");
    // Bob's valid token gets the same 404 as an id that does not exist, so the answer does not
    // reveal that Ann has such a submission.
    EXPECT_EQ(client.Get("/v1/submissions/mine", {{"Authorization", "Bearer " + bob.token}})->status, 404);
    TestPlayer forged = ann;
    // The new first character surely differs from the old one and the length stays the same: a
    // leading 'a' becomes 'b', anything else becomes 'a'. The refusal is therefore for an unknown
    // token, not for a misshapen one.
    forged.token[0] = forged.token[0] == 'a' ? 'b' : 'a';
    EXPECT_EQ(submit(client, forged, "x", 5, "score 5")->status, 401);
}

}  // namespace
}  // namespace server::test
