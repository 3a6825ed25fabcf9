#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace server {

struct NewPlayerRequest {
    std::string name;  // cleaned by the game's rule of names
};

struct ScoreSubmission {
    std::string submission;  // the client's own id for it, unique per player
    int score = 0;           // the claimed best score
    std::string replay;      // the replay file's bytes
};

struct BoardQuery {
    bool around = false;
    int top = 10;        // rows from the first, when not around
    std::string player;  // around whom
    int neighbours = 5;  // rows on each side of the player
};

// What the service reads from requests, checked before anything reaches Redis. Every fault is an
// HttpError (400) whose message names the field and what is wrong with it.
class BoardRequest {
public:
    static constexpr size_t kMaxReplayBytes = 192 * 1024;  // the replay format's own limit
    // 256 KiB is what the largest replay takes in base64 alone: the rest of the body gets room
    // besides, so a replay within its format's limit is never refused for its envelope.
    static constexpr size_t kMaxBodyBytes = 256 * 1024 + 4 * 1024;
    static constexpr size_t kMaxSubmissionIdChars = 64;
    static constexpr int kMaxTop = 100;
    static constexpr int kMaxNeighbours = 50;

    static NewPlayerRequest newPlayer(std::string_view body);
    static ScoreSubmission scoreSubmission(std::string_view body);
    static BoardQuery boardQuery(const std::multimap<std::string, std::string>& params);
    // The token of an Authorization header ("Bearer <token>"); throws HttpError(401) otherwise.
    static std::string bearerToken(std::string_view header);
    // A submission id: 1 to 64 of A-Z a-z 0-9 . _ -
    static bool validSubmissionId(std::string_view id);
    // A player id: the decimal number the service gave.
    static bool validPlayerId(std::string_view id);
};

}  // namespace server
