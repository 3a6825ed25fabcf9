#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A game as it was played: what it started from and, frame by frame, what the player did. The
// game is deterministic at a given frame time, so playing these inputs again gives the same game.
struct ReplayHeader {
    std::string gameVersion;
    uint64_t contentHash = 0;  // ContentHash of the content file
    uint64_t seed = 0;         // of the shared random source
    int64_t clockTicks = 0;    // the local clock at the start (LocalClock ticks)
    std::string recordedBy;    // "window", "page", "headless", "script"
    std::string playerName;
    uint8_t admob = 0;     // platform::AdBehaviour of each local ad network
    uint8_t applovin = 0;
    uint8_t social = 0;    // platform::LocalSocialService::Mode
    std::optional<std::string> profileRecord;  // the profile's stored record at the start, if any

    friend bool operator==(const ReplayHeader&, const ReplayHeader&) = default;
};

// The pointer and the keys as one frame of the game saw them, in the game's screen units.
struct ReplayFrame {
    // Frame times count in 1/720000 s: the frames of 30, 60, 72, 90, 120, 144 and 240 Hz screens
    // are whole numbers of it (a fixed step of 1/60 s is 12000), others are kept to 1.4 µs.
    static constexpr int kTimeUnitsPerSecond = 720000;
    // Positions count in 1/64 of a screen unit.
    static constexpr int kPositionUnits = 64;
    enum Button : uint8_t {
        kPressed = 1,
        kReleased = 2,
        kHeld = 4,
        kCapturedByUi = 8,
        kLeftKey = 16,
        kRightKey = 32,
    };

    uint32_t time = 12000;
    uint8_t buttons = 0;
    int32_t x = 0;  // in 1/kPositionUnits of a screen unit
    int32_t y = 0;

    double seconds() const { return double(time) / kTimeUnitsPerSecond; }
    friend bool operator==(const ReplayFrame&, const ReplayFrame&) = default;
};

// What happened between two frames, before the frame it is attached to.
struct ReplayEvent {
    enum class Kind : uint8_t {
        Back = 1,     // Esc, a phone's back
        Away = 2,     // value 1: the player left (minimised, hidden); 0: back
        Capture = 3,  // the screenshot key
        Screen = 4,   // value: width, value2: height of the game's screen in its units
        Scale = 5,    // value: screen units per density-independent pixel, in 1/4096
        Clock = 6,    // value: the local clock's ticks, when its day changed
        BoardShown = 7,  // the games service's board screen opened over the game
    };
    static constexpr int kScaleUnits = 4096;

    uint32_t frame = 0;  // index of the frame it comes before
    Kind kind = Kind::Back;
    int64_t value = 0;
    int64_t value2 = 0;

    friend bool operator==(const ReplayEvent&, const ReplayEvent&) = default;
};

// How the game stood when its recording ended, as the recording game saw it.
struct ReplayResult {
    int level = 0;       // the level of the last game
    int score = 0;       // its score
    std::string outcome; // "passed", "failed", "playing" (still in play at the end), "none"
    int bestScore = 0;   // the profile's best score

    friend bool operator==(const ReplayResult&, const ReplayResult&) = default;
};

struct Replay {
    // What any replay may hold; a file beyond them is refused, and a recording stops at them.
    static constexpr uint16_t kFormatVersion = 1;
    static constexpr size_t kMaxFileBytes = 1 << 20;
    static constexpr size_t kMaxPayloadBytes = 8u << 20;
    static constexpr size_t kMaxFrames = 60 * 60 * 60;  // an hour at 60 frames a second
    static constexpr size_t kMaxEvents = 100000;
    static constexpr size_t kMaxTextBytes = 256 * 1024;  // a profile record, a name

    ReplayHeader header;
    std::vector<ReplayFrame> frames;
    std::vector<ReplayEvent> events;  // in frame order
    std::optional<ReplayResult> result;
    // The recording stopped at the limits before the game ended.
    bool cut = false;

    friend bool operator==(const Replay&, const Replay&) = default;
};
