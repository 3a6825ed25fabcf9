#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/util/Log.h"
#include "platform/LogLine.h"
#include "platform/PreferenceStore.h"

namespace platform {

// The leaderboards of this machine, one per identifier, kept in a preference store (on the
// desktop its own durable file in the profile directory). Like the online service, a board keeps
// each player's best score with the date it was made; a lower or equal report changes nothing.
class LocalLeaderboard {
public:
    struct Entry {
        std::string player;
        int64_t score = 0;
        int64_t ticks = 0;  // local time of the report

        friend bool operator==(const Entry&, const Entry&) = default;
    };

    explicit LocalLeaderboard(PreferenceStore& store, LogLine log = engine::Log::line);

    // Records the score if it beats the player's entry. Names are kept, and read back, as
    // PlayerName cleans them. Throws StorageError when the store cannot write it; the board is
    // then as it was.
    void submit(const std::string& board, const std::string& player, int64_t score, int64_t ticks);
    // Every entry of the board, best first; equal scores in the order they were made.
    std::vector<Entry> entries(const std::string& board) const;

private:
    std::string key(const std::string& board) const { return "leaderboard:" + board; }

    PreferenceStore& store_;
    LogLine log_;
};

}  // namespace platform
