/*
 * Encodes replays built in memory and checks that they decode to equal ones, or that the codec
 * refuses them with the right message. The damage cases all start from the encoded bytes of
 * sample() and change a copy, some at fixed offsets, so they depend on the layout of the file's
 * first bytes. The limit cases go wrong before anything is written. messageOf() turns a thrown
 * ReplayError into text that can be compared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "session/replay/ReplayCodec.h"
#include "session/replay/ReplayError.h"

namespace {

Replay sample() {
    Replay r;
    // The name holds a character outside ASCII and the profile record holds quotes, so text must
    // come back byte for byte.
    r.header = {"0.1.0", 0x1234567890abcdefull, 42, 638000000000000000, "window", "Zoë", 1, 3, 2, R"({"level":7})"};
    // Positions are in 64ths: 250 * 64 + 3 is a little past 250, which a codec keeping whole
    // positions would lose.
    r.frames = {{12000, ReplayFrame::kPressed | ReplayFrame::kHeld, 270 * 64, 288 * 64},
                {5000, ReplayFrame::kHeld | ReplayFrame::kCapturedByUi, 250 * 64 + 3, 288 * 64},
                {180000, ReplayFrame::kReleased | ReplayFrame::kLeftKey | ReplayFrame::kRightKey, 0, 61440},
                {180000, 0, 0, 61440}};
    // Two events share frame 0 and two share frame 2, so their order must be kept as well. The
    // last names frame 4 while the frames are 0 to 3: it came after the last one.
    r.events = {{0, ReplayEvent::Kind::Screen, 540, 960}, {0, ReplayEvent::Kind::Scale, 4096, 0},
                {2, ReplayEvent::Kind::Back, 0, 0},       {2, ReplayEvent::Kind::Away, 1, 0},
                {3, ReplayEvent::Kind::Clock, 638000864000000000, 0},
                {4, ReplayEvent::Kind::Capture, 0, 0}};
    r.result = ReplayResult{8, 312, "failed", 900};
    r.cut = true;
    return r;
}

// Catches only ReplayError; another exception escapes and fails the test. "no error" makes a
// missing throw show up as a wrong message.
std::string messageOf(const std::function<void()>& act) {
    try {
        act();
    } catch (const ReplayError& e) {
        return e.what();
    }
    return "no error";
}

}  // namespace

TEST(ReplayCodecTest, AReplayComesBackFromItsFileFieldForField) {
    const Replay original = sample();
    EXPECT_EQ(ReplayCodec::decode(ReplayCodec::encode(original)), original);
    Replay empty;
    EXPECT_EQ(ReplayCodec::decode(ReplayCodec::encode(empty)), empty);
}

TEST(ReplayCodecTest, AFileThatCannotBeReadIsOneLineSayingWhy) {
    const std::string good = ReplayCodec::encode(sample());
    // One more in byte 6 gives a length that is wrong but allowed, while 0x7f in byte 9 gives one
    // beyond the limits, so each meets its own check.
    struct Case {
        const char* name;
        std::function<std::string()> file;
        const char* says;
    } cases[] = {
        {"empty", [] { return std::string(); }, "not a replay file"},
        {"another kind of file", [&] { return "\x89PNG" + good.substr(4); }, "not a replay file"},
        {"a later format", [&] { std::string f = good; f[4] = 2; return f; },
         "the replay is of format version 2, this game reads version 1"},
        {"a byte changed", [&] { std::string f = good; f[f.size() / 2] ^= 0x20; return f; }, "checksum does not match"},
        {"cut short", [&] { return good.substr(0, good.size() - 3); }, "checksum does not match"},
        {"a wrong length", [&] { std::string f = good; f[6] = char(f[6] + 1); return f; },
         "does not unpack to its length"},
        {"a length beyond the limits", [&] { std::string f = good; f[9] = 0x7f; return f; },
         "its length is beyond what a replay may hold"},
        {"too large", [&] { return good + std::string(Replay::kMaxFileBytes, 'x'); },
         "larger than a replay file may be"},
    };
    // Looks for a part of the message only. The file is built and decoded a second time just for
    // the text of a failure.
    for (const Case& c : cases)
        EXPECT_NE(messageOf([&] { ReplayCodec::decode(c.file()); }).find(c.says), std::string::npos)
            << c.name << ": " << messageOf([&] { ReplayCodec::decode(c.file()); });
}

// What the reader would refuse is never written: a file no one could read helps no one.
TEST(ReplayCodecTest, ARecordingBeyondTheLimitsIsNotWritten) {
    Replay bigRecord;
    bigRecord.header.profileRecord = std::string(Replay::kMaxTextBytes + 1, 'x');
    EXPECT_EQ(messageOf([&] { ReplayCodec::encode(bigRecord); }),
              "the replay cannot hold a profile record of more than 262144 bytes");
    Replay longGame;
    longGame.frames.resize(Replay::kMaxFrames + 1);
    EXPECT_EQ(messageOf([&] { ReplayCodec::encode(longGame); }), "the replay cannot hold more than 216000 frames");
    // The limit itself is allowed: 216001 frames were refused above, and exactly 216000 must pass
    // both the writer and the reader.
    longGame.frames.resize(Replay::kMaxFrames);
    EXPECT_EQ(ReplayCodec::decode(ReplayCodec::encode(longGame)).frames.size(), Replay::kMaxFrames);
}
