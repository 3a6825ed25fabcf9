/*
 * Records live games, plays them again from their files and checks that nothing differs: states,
 * results, events and screens. playLikeAWindow() makes the recordings for the first two tests and
 * hands back all they compare once the session is gone. From there a file goes either through
 * ReplayGame, which exposes the session it plays, or through ReplayVerifier, which gives only a
 * verdict. The refusal tests build their replays by hand and call the verifier's checks directly,
 * without playing.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "content/ContentLoader.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/local/FixedLocalClock.h"
#include "session/AutoPlayer.h"
#include "session/GameSession.h"
#include "session/replay/ReplayCodec.h"
#include "session/replay/ReplayError.h"
#include "session/replay/ReplayGame.h"
#include "session/replay/ReplayVerifier.h"

namespace {

// Recording and replay must use the same content, since a replay of other content is refused;
// sharing one loaded copy ensures it.
const ContentData& replayContent() {
    static const ContentData data = ContentLoader::loadFile(ContentLoader::defaultPath());
    return data;
}

// What is left of a live game: its file, the digests the session wrote while it ran, and its
// result. A replay must reproduce the last two from the first.
struct Played {
    std::string file;
    std::string digests;
    ReplayResult result;
};

// A game as a window plays one: real frame times of several screens, a resize, Esc, the window
// minimised and back, the day changing, the built-in player's hands.
Played playLikeAWindow(int frames) {
    // Ten seconds before the new year. Each frame advances the clock by a 60th of a second, so
    // midnight falls near frame 600, between the second Esc and the minimising.
    platform::FixedLocalClock clock(platform::ticksFromCivil(2026, 12, 31, 23, 59, 50));
    platform::MemoryPreferenceStore store;
    // The game starts from a profile already in the store. The replay is given no store, so it
    // must get that start from the file.
    store.setString("gdata", R"({"level":4,"diamond":30})");
    std::ostringstream digests;
    GameSession::Options options;
    options.store = &store;
    options.clock = &clock;
    options.seed = 99;
    options.recordedBy = "window";
    options.digests = &digests;
    GameSession game(replayContent(), options);
    AutoPlayer player(game);
    // Used in turn, these make five frames last about 0.072 s together. The clock does not follow
    // them: it moves by the same step each frame.
    const double frameTimes[] = {1.0 / 60, 1.0 / 144, 0.031, 1.0 / 75, 0.004};
    for (int i = 0; i < frames; ++i) {
        // Written straight into the world; the recorder notices the changed height at its next
        // capture and keeps it as a Screen event.
        if (i == 300) game.world().screenHeight = 1169;
        if (i == 500) game.onBack();
        if (i == 560) game.onBack();
        // The game is still stepped during the 60 frames it is away, so the replay has to cover
        // them too. A recording must run past frame 760 to hold all of these happenings.
        if (i == 700) game.setAway(true);
        if (i == 760) game.setAway(false);
        clock.advance(platform::kTicksPerSecond / 60);  // into the new year: a new day's tokens
        game.step(&player, frameTimes[i % 5]);
    }
    return {game.replayFile(), digests.str(), game.result()};
}

}  // namespace

// Played again from its file, the game goes through the same states at the same frames and ends
// the same; recording the replay again gives the replay back.
TEST(ReplayRoundTripTest, AGamePlayedAgainFromItsFileIsTheSameGameFrameByFrame) {
    const Played live = playLikeAWindow(2400);
    const Replay replay = ReplayCodec::decode(live.file);
    EXPECT_EQ(replay.result, live.result);
    EXPECT_GT(live.result.bestScore, 0);

    std::ostringstream digests;
    ReplayGame again(replayContent(), replay, &digests);
    EXPECT_EQ(again.playToTheEnd(), 2400u);
    // Equal text means that the replay wrote the same digests in the same order, so a difference
    // in the middle shows even if both games end alike.
    EXPECT_EQ(digests.str(), live.digests);
    EXPECT_EQ(again.session().result(), live.result);
    const Replay rerecorded = again.session().replay();
    EXPECT_EQ(rerecorded.frames, replay.frames);
    EXPECT_EQ(rerecorded.events, replay.events);
    // The header holds who recorded and when, so the replayed session must take these from the
    // file, not from its own surroundings.
    EXPECT_EQ(rerecorded.header, replay.header);
}

// The verdict's result comes from playing the inputs, never from the claim in the file.
TEST(ReplayRoundTripTest, TheVerdictIsTheReplayedResultAndAClaimEditedUpDoesNotMatch) {
    const Played live = playLikeAWindow(900);
    const ReplayVerdict verdict = ReplayVerifier::verify(replayContent(), live.file, "the content");
    EXPECT_EQ(verdict.result, live.result);
    EXPECT_TRUE(verdict.matchesRecording());
    EXPECT_EQ(verdict.frames, 900);

    Replay forged = ReplayCodec::decode(live.file);
    // Only the claim changes, for example from 312 to 1312; the inputs stay. Encoding it again
    // gives a file that reads well, so the mismatch must be found by playing.
    forged.result->bestScore += 1000;
    const ReplayVerdict replayed = ReplayVerifier::verify(replayContent(), ReplayCodec::encode(forged), "the content");
    EXPECT_EQ(replayed.result, live.result);
    EXPECT_FALSE(replayed.matchesRecording());
    EXPECT_NE(replayed.json().find("\"matchesRecording\":false"), std::string::npos) << replayed.json();
}

TEST(ReplayRoundTripTest, AReplayOfOtherContentIsRefusedNamingBoth) {
    Replay replay;
    replay.header.contentHash = 0xabcdef;
    try {
        ReplayVerifier::checkContent(replay, replayContent(), "content/config.json");
        // Without this line a check that throws nothing would let the test pass.
        FAIL() << "no error";
    } catch (const ReplayError& e) {
        // rfind() from position 0 asks whether the text starts this way. The message goes on with
        // the hash of the current content, which changes with the content and is not spelled out.
        // The recorded hash is padded to 16 digits.
        EXPECT_EQ(std::string(e.what()).rfind("the replay was recorded with other content (0000000000abcdef), not with "
                                              "content/config.json (",
                                              0),
                  0u)
            << e.what();
    }
}

TEST(ReplayRoundTripTest, InputsNoGameCanHaveHadAreRefusedNamingTheFrame) {
    // Each case makes one edit to five frames that are fine as they stand. The unedited case below
    // proves it, so a refusal can only come from the edit.
    auto messageFor = [](const std::function<void(Replay&)>& edit) {
        Replay r;
        r.frames.assign(5, ReplayFrame{12000, 0, 64, 64});
        edit(r);
        try {
            ReplayVerifier::checkInputs(r);
        } catch (const ReplayError& e) {
            return std::string(e.what());
        }
        return std::string("accepted");
    };
    EXPECT_EQ(messageFor([](Replay&) {}), "accepted");
    // Messages count frames from 1, so index 2 in the edits is "frame 3".
    const std::string prefix = "the replay cannot have been played: frame 3: ";
    // A second has 720000 time units: 720 is 0.001 s, and the 12000 of the untouched frames is
    // 1/60 s.
    EXPECT_EQ(messageFor([](Replay& r) { r.frames[2].time = 720; }),
              prefix + "a frame time of 0.001 s, outside 0.00208333 s to 0.25 s");
    // One unit beyond 180000, the 0.25 s that is still allowed.
    EXPECT_EQ(messageFor([](Replay& r) { r.frames[2].time = 180001; }),
              prefix + "a frame time of 0.250001 s, outside 0.00208333 s to 0.25 s");
    // Positions are in 64ths, so 541 * 64 is one past the width of 540, and the untouched y of 64
    // reads as 1.
    EXPECT_EQ(messageFor([](Replay& r) { r.frames[2].x = 541 * 64; }),
              prefix + "the pointer at (541, 1), outside the screen of 540 x 960");
    EXPECT_EQ(messageFor([](Replay& r) { r.events.push_back({2, ReplayEvent::Kind::Screen, 540, 0}); }),
              prefix + "a screen of 540 x 0");
    EXPECT_EQ(messageFor([](Replay& r) { r.events.push_back({2, ReplayEvent::Kind::Away, 2}); }),
              prefix + "an away mark that is neither yes nor no");
    // The header belongs to no frame, so this message names none.
    EXPECT_EQ(messageFor([](Replay& r) { r.header.admob = 9; }),
              "the replay cannot have been played: an ad network of no known behaviour");
}

// The board's screen comes when the games service answers, which an online service does when
// the network lets it: it covers the game from the frame its recording says, in the replay too.
TEST(ReplayRoundTripTest, TheBoardOpensInTheReplayAtTheFrameItOpenedInTheGame) {
    std::string file;
    // Whether the board was open after each step, one entry per frame, to compare when it opened
    // and not just that it did.
    std::vector<bool> openLive;
    {
        platform::MemoryPreferenceStore store;
        GameSession::Options options;
        options.store = &store;
        options.seed = 4;
        GameSession game(replayContent(), options);
        for (int i = 0; i < 120; ++i) {
            // These two calls are made in the live game only. The replay makes neither, so the
            // opening has to come from the recording.
            if (i == 20) game.socialService().authenticate({});
            if (i == 30) game.socialService().showLeaderboard("board");
            game.step();
            openLive.push_back(game.leaderboardScreen().isOpen());
        }
        file = game.replayFile();
    }
    // Had the board never opened, two lists of false would agree and prove nothing.
    ASSERT_TRUE(openLive.back());
    const Replay replay = ReplayCodec::decode(file);
    ReplayGame again(replayContent(), replay);
    // Stepped by hand instead of with playToTheEnd(), to look at the screen after each frame. The
    // loop ends when step() returns false, and the lists match only if that comes after 120
    // frames.
    std::vector<bool> openAgain;
    while (again.session().step(&again.hands())) openAgain.push_back(again.session().leaderboardScreen().isOpen());
    EXPECT_EQ(openAgain, openLive);
}
