// The board with the game's own judge: scores proven by playing their replays again.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/ContentLoader.h"
#include "platform/MemoryPreferenceStore.h"
#include "server/VerifyWorker.h"
#include "server/judge/GameReplayJudge.h"
#include "session/AutoPlayer.h"
#include "session/GameSession.h"
#include "session/replay/ReplayCodec.h"
#include "tests/server/BoardTestKit.h"

namespace server::test {
namespace {

// What one recorded game leaves for the test: the bytes of its replay file and the score a
// truthful claim must name. Both come from the same session, so they agree.
struct RecordedGame {
    std::string file;
    int bestScore = 0;
};

// A real game by the built-in player, as a page or a window records it.
RecordedGame recordGame() {
    // The session is given the store by pointer, so the store is declared first and outlives the
    // game.
    platform::MemoryPreferenceStore store;
    GameSession::Options options;
    options.store = &store;
    options.seed = 8;
    const ContentData content = ContentLoader::loadFile(ContentLoader::defaultPath());
    GameSession game(content, options);
    AutoPlayer player(game);
    // Every third frame, starting with the first, lasts 1/90 s and the others 1/60 s, so the
    // replay holds uneven frame times: 500 short and 1000 long ones, about 22 s of play.
    for (int i = 0; i < 1500; ++i) game.step(&player, i % 3 ? 1.0 / 60 : 1.0 / 90);
    return {game.replayFile(), game.result().bestScore};
}

// Gives "" both when the request got no answer and when the body has no reason, so a check against
// a real text fails in either case.
std::string reasonOf(httplib::Client& client, const TestPlayer& player, const std::string& submission) {
    const auto result = client.Get("/v1/submissions/" + submission, {{"Authorization", "Bearer " + player.token}});
    return result ? nlohmann::json::parse(result->body).value("reason", "") : "";
}

}  // namespace

TEST(GameJudgedBoardTest, OnlyTheScoreTheReplayPlaysToReachesTheBoard) {
    const RecordedGame game = recordGame();
    ASSERT_GT(game.bestScore, 0);
    Replay otherContent = ReplayCodec::decode(game.file);
    // Flipping the lowest bit makes the hash differ whatever it was. The replay is encoded anew
    // below, so the file itself still reads well and only its content is wrong.
    otherContent.header.contentHash ^= 1;

    RunningService service(testServiceOptions());
    httplib::Client client = service.client();
    GameReplayJudge judge("");
    WorkerOptions options;
    options.redis = suiteRedis();
    // The worker gets no handle on the service; the two meet in the suite's Redis, under this
    // test's prefix.
    options.prefix = testPrefix();
    options.block = std::chrono::milliseconds(50);
    VerifyWorker worker(options, judge);

    const TestPlayer ann = registerPlayer(client, "Ann");
    // 202 means taken in, not judged: the forged claim and the plain text get it too.
    ASSERT_EQ(submit(client, ann, "true-game", game.bestScore, game.file)->status, 202);
    ASSERT_EQ(submit(client, ann, "forged-claim", game.bestScore + 100, game.file)->status, 202);
    ASSERT_EQ(submit(client, ann, "other-content", game.bestScore, ReplayCodec::encode(otherContent))->status, 202);
    ASSERT_EQ(submit(client, ann, "not-a-replay", 10, "score 10")->status, 202);
    // Judges on this thread until step() finds nothing more to do, so the states below can be read
    // without polling.
    while (worker.step()) {
    }

    EXPECT_EQ(stateOf(client, ann, "true-game"), "accepted");
    EXPECT_EQ(stateOf(client, ann, "forged-claim"), "rejected");
    EXPECT_EQ(reasonOf(client, ann, "forged-claim"), "the replay ends with a best score of " +
                                                          std::to_string(game.bestScore) + ", not the " +
                                                          std::to_string(game.bestScore + 100) + " claimed");
    EXPECT_EQ(stateOf(client, ann, "other-content"), "rejected");
    EXPECT_NE(reasonOf(client, ann, "other-content").find("recorded with other content"), std::string::npos);
    // The text judge would accept "score 10" with a claim of 10; the game's judge must not.
    EXPECT_EQ(reasonOf(client, ann, "not-a-replay"), "not a replay file");
    const auto rows = nlohmann::json::parse(client.Get("/v1/boards/best?top=10")->body)["rows"];
    // One player sent four submissions, and only the proven one may make a row.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["score"], game.bestScore);
}

}  // namespace server::test
