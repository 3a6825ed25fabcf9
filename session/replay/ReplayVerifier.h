#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "session/replay/Replay.h"

struct ContentData;

// What a replay played to its end shows.
struct ReplayVerdict {
    ReplayResult result;
    int64_t frames = 0;
    double seconds = 0;  // of game time
    bool cut = false;    // the recording stopped at the limits before the game ended
    // The result the recording game saw, when the file holds one; the verdict stands either way.
    std::optional<ReplayResult> recorded;

    bool matchesRecording() const { return !recorded || *recorded == result; }
    // One line: {"level":..,"score":..,"outcome":..,"bestScore":..,"frames":..,...}
    std::string json() const;
};

// Tells whether a replay can have been played by this game, and plays it without drawing.
class ReplayVerifier {
public:
    // The frame times the game can have: from the shortest frame up to its longest.
    static constexpr uint32_t kShortestFrameUnits = uint32_t(engine::World::kShortestFrame * ReplayFrame::kTimeUnitsPerSecond + 0.5);
    static constexpr int kLargestScreen = 16384;  // screen units either way

    // Throws ReplayError when it was recorded with other content; `contentName` names this game's.
    static void checkContent(const Replay& replay, const ContentData& content, const std::string& contentName);
    // Throws ReplayError naming the first frame whose inputs the game cannot have had.
    static void checkInputs(const Replay& replay);
    // Reads, checks and plays the replay (its log lines are silenced). Throws ReplayError.
    static ReplayVerdict verify(const ContentData& content, std::string_view file, const std::string& contentName);
    // Plays an already checked replay to its end.
    static ReplayVerdict play(const ContentData& content, const Replay& replay);
};
