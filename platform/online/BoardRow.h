#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/local/LocalLeaderboard.h"

namespace platform {

// A row of the online board as it answers {"rows":[{"rank","id","name","score","date"}]}.
struct BoardRow {
    int64_t rank = 0;
    std::string id;  // the player's account, unique where names are not
    LocalLeaderboard::Entry entry;  // name, score and the date as ticks

    // The rows of an answer, best first; none when the answer is not such a list. A date is
    // "YYYY-MM-DD..." (ISO 8601) or seconds of Unix time; another is shown as no date.
    static std::optional<std::vector<BoardRow>> parseRows(const std::string& body);
    // Why the board refused, from its {"error": message}, cut short; empty if it said nothing.
    static std::string errorOf(const std::string& body);
};

}  // namespace platform
