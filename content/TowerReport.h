#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "content/ContentData.h"

// The level inspector: builds a level's tower through the game's own code, with the game state
// set as a game start sets it, and describes every floor as JSON.
class TowerReport {
public:
    struct Request {
        int level = 1;
        bool endless = false;
        std::optional<uint64_t> seed;
        int floors = 30;  // endless games only
    };
    static nlohmann::ordered_json build(const ContentData& content, const Request& request);
};
