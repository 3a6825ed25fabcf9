#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "game/profile/PlayerData.h"

// Turns the saved record's text into a profile the game can play, mending it field by field and
// entry by entry: a field of the wrong type takes its first-run value, a number is held inside
// the range the game can use, a bad unlock entry becomes false and the others stay, and the
// chosen ball and effect are ones the player owns. Only a text that cannot be a record at all
// (not a JSON object, too large, nested too deep) gives a fresh first-run profile.
class ProfileRecordReader {
public:
    // A record larger than this is not one the game wrote.
    static constexpr size_t kMaxRecordBytes = size_t(1) << 20;
    static constexpr int32_t kMaxLevel = PlayerData::kMaxLevel;
    static constexpr int32_t kMaxSensitivity = 10;
    // Far more items than any store holds; a longer unlock list would make every save too large.
    static constexpr size_t kMaxUnlockEntries = 1024;

    struct Result {
        PlayerData::Data data;
        // Why the text could not be read as a record; data is then the first-run profile.
        std::optional<std::string> unreadable;
        // One log line for each field that had to be mended, each quoting a short prefix only.
        std::vector<std::string> repairs;
    };

    // Reads text against a store catalogue of so many balls and effects; never throws.
    static Result read(const std::string& text, size_t balls, size_t effects);
};
