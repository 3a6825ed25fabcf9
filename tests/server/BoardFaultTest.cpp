// Faults between the steps: Redis or the service killed and started again under a load of
// submissions, a worker killed mid-judgement or outrun. Every submission answered 202 is judged and counted once.
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <functional>
#include <thread>

#include "server/BoardKeys.h"
#include "server/VerifyWorker.h"
#include "tests/server/BoardTestKit.h"
#include "tests/server/TextReplayJudge.h"

namespace server::test {
namespace {

constexpr int kClaimIdleMs = 300;

// Sends until answered 202, as a client would through Redis's absence: the same id each time.
bool submitUntilQueued(httplib::Client& client, const TestPlayer& player, const std::string& id, int score) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
        const auto result = submit(client, player, id, score, "score " + std::to_string(score));
        if (result && result->status == 202) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

std::string hashField(RedisConnection& redis, const std::string& key, const std::string& field) {
    try {
        return redis.command({"HGET", key, field}).string();
    } catch (const RedisUnavailable&) {
        return "";
    }
}

// A load of submissions: each player sends ids PREFIX1..PREFIXn (scores 1..n) from a thread of its
// own, each until it is answered 202, whatever happens to the board meanwhile.
class SubmissionLoad {
public:
    SubmissionLoad(const std::vector<TestPlayer>& players, int each, const std::string& idPrefix,
                   const std::function<httplib::Client()>& connect) {
        for (const TestPlayer& player : players)
            senders_.emplace_back([this, player, each, idPrefix, connect] {
                httplib::Client client = connect();
                for (int i = 1; i <= each; ++i)
                    ++(submitUntilQueued(client, player, idPrefix + std::to_string(i), i) ? queued : lost);
            });
    }
    ~SubmissionLoad() { finish(); }
    void finish() {
        for (auto& sender : senders_)
            if (sender.joinable()) sender.join();
    }

    std::atomic<int> queued{0};
    std::atomic<int> lost{0};

private:
    std::vector<std::thread> senders_;
};

// Every one of the players' submissions was judged and counted once: the board's count, each
// player's, and each best (the highest score, `each`).
void expectEachCountedOnce(RedisConnection& check, const BoardKeys& keys, const std::vector<TestPlayer>& players,
                           int each) {
    const std::string total = std::to_string(int(players.size()) * each);
    EXPECT_TRUE(eventually([&] { return hashField(check, keys.stats(), "accepted") == total; }))
        << "accepted: " << hashField(check, keys.stats(), "accepted");
    for (const TestPlayer& player : players) {
        EXPECT_EQ(hashField(check, keys.player(player.id), "accepted"), std::to_string(each));
        EXPECT_EQ(check.command({"ZSCORE", keys.board(), player.id}).string(), std::to_string(each));
    }
}

TEST(BoardFaultTest, RedisKilledDuringALoadOfSubmissionsLosesAndDoublesNone) {
    constexpr int kPlayers = 4;
    constexpr int kEach = 40;
    PrivateRedis redis;
    RunningService service(testServiceOptions(redis.endpoint()));
    const std::string prefix = testPrefix();
    WorkerProcess first(redis.endpoint(), prefix, "first", 1000);
    WorkerProcess second(redis.endpoint(), prefix, "second", 1000);

    std::vector<TestPlayer> players;
    {
        httplib::Client client = service.client();
        for (int p = 0; p < kPlayers; ++p) players.push_back(registerPlayer(client, "P" + std::to_string(p)));
    }
    SubmissionLoad load(players, kEach, "g", [&] { return service.client(); });
    ASSERT_TRUE(eventually([&] { return load.queued >= kPlayers * kEach / 3; }));
    redis.killHard();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    redis.start();
    load.finish();
    ASSERT_EQ(load.lost, 0);
    ASSERT_EQ(load.queued, kPlayers * kEach);

    RedisConnection check(redis.endpoint(), std::chrono::seconds(5));
    const BoardKeys keys(prefix);
    expectEachCountedOnce(check, keys, players, kEach);
    for (const TestPlayer& player : players) {
        for (int i = 1; i <= kEach; ++i)
            EXPECT_EQ(hashField(check, keys.submission(player.id, "g" + std::to_string(i)), "state"),
                      "accepted");
    }
    EXPECT_EQ(hashField(check, keys.stats(), "rejected"), "");
    EXPECT_EQ(check.command({"XPENDING", keys.submissions(), BoardKeys::kVerifierGroup}).element(0).integer(),
              0);
}

// The service killed with SIGKILL under a load and started again: what it answered 202 is in
// Redis already, so every such submission is judged and counted once; the clients send the rest
// again under the same ids.
TEST(BoardFaultTest, TheServiceKilledDuringALoadOfSubmissionsLosesAndDoublesNone) {
    constexpr int kPlayers = 4;
    constexpr int kEach = 30;
    const std::string prefix = testPrefix();
    const int port = freeLoopbackPort();
    auto service = std::make_unique<ServiceProcess>(suiteRedis(), prefix, port);
    WorkerProcess worker(suiteRedis(), prefix, "only", 1000);

    std::vector<TestPlayer> players;
    {
        httplib::Client client("127.0.0.1", port);
        for (int p = 0; p < kPlayers; ++p) players.push_back(registerPlayer(client, "K" + std::to_string(p)));
    }
    SubmissionLoad load(players, kEach, "k", [port] {
        httplib::Client client("127.0.0.1", port);
        client.set_connection_timeout(std::chrono::milliseconds(200));
        return client;
    });
    ASSERT_TRUE(eventually([&] { return load.queued >= kPlayers * kEach / 3; }));
    service->killHard();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    service = std::make_unique<ServiceProcess>(suiteRedis(), prefix, port);
    load.finish();
    ASSERT_EQ(load.lost, 0);
    ASSERT_EQ(load.queued, kPlayers * kEach);

    RedisConnection check(suiteRedis(), std::chrono::seconds(5));
    expectEachCountedOnce(check, BoardKeys(prefix), players, kEach);
}

class WorkerFaultTest : public testing::Test {
protected:
    WorkerFaultTest()
        : service(testServiceOptions()),
          client(service.client()),
          redis(suiteRedis(), std::chrono::seconds(5)) {}

    // Whether the worker named consumer holds a submission it has not settled.
    bool holds(const std::string& consumer) {
        const RedisReply pending = redis.command({"XPENDING", keys.submissions(), BoardKeys::kVerifierGroup});
        if (pending.element(0).integer() == 0) return false;
        const RedisReply consumers = pending.element(3);
        for (size_t i = 0; i < consumers.size(); ++i)
            if (consumers.element(i).element(0).string() == consumer) return true;
        return false;
    }

    // A worker of this process that takes over what another has held for kClaimIdleMs.
    void takeOverUntilSettled(const TestPlayer& player) {
        TextReplayJudge judge;
        WorkerOptions options;
        options.redis = suiteRedis();
        options.prefix = testPrefix();
        options.consumer = "taker";
        options.claimIdle = std::chrono::milliseconds(kClaimIdleMs);
        options.block = std::chrono::milliseconds(50);
        VerifyWorker taker(options, judge);
        EXPECT_TRUE(eventually([&] {
            taker.step();
            return stateOf(client, player, "slow") == "accepted";
        }));
    }

    RunningService service;
    httplib::Client client;
    RedisConnection redis;
    BoardKeys keys{testPrefix()};
};

TEST_F(WorkerFaultTest, AWorkerKilledMidJudgementLeavesItsSubmissionToAnother) {
    const TestPlayer ann = registerPlayer(client, "Ann");
    WorkerProcess doomed(suiteRedis(), testPrefix(), "doomed", 60000);
    ASSERT_EQ(submit(client, ann, "slow", 42, "score 42\nslow 1500")->status, 202);
    ASSERT_TRUE(eventually([&] { return holds("doomed"); }));
    doomed.kill(SIGKILL);
    EXPECT_EQ(stateOf(client, ann, "slow"), "queued");
    takeOverUntilSettled(ann);
    EXPECT_EQ(redis.command({"HGET", keys.player(ann.id), "accepted"}).string(), "1");
    EXPECT_EQ(redis.command({"HGET", keys.stats(), "accepted"}).string(), "1");
    EXPECT_EQ(redis.command({"ZSCORE", keys.board(), ann.id}).string(), "42");
    EXPECT_FALSE(holds("doomed"));
}

// The slow worker is not dead, only slow: both judge the replay, and it still counts once.
TEST_F(WorkerFaultTest, ASubmissionJudgedTwiceCountsOnce) {
    const TestPlayer ann = registerPlayer(client, "Ann");
    WorkerProcess slow(suiteRedis(), testPrefix(), "slow", 60000);
    ASSERT_EQ(submit(client, ann, "slow", 42, "score 42\nslow 1000")->status, 202);
    ASSERT_TRUE(eventually([&] { return holds("slow"); }));
    takeOverUntilSettled(ann);
    // Both have settled once the stream holds nothing pending.
    EXPECT_TRUE(eventually([&] {
        return redis.command({"XPENDING", keys.submissions(), BoardKeys::kVerifierGroup})
                   .element(0)
                   .integer() == 0;
    }));
    EXPECT_EQ(redis.command({"HGET", keys.player(ann.id), "accepted"}).string(), "1");
    EXPECT_EQ(redis.command({"HGET", keys.stats(), "accepted"}).string(), "1");
}

}  // namespace
}  // namespace server::test
