#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/BoardKeys.h"
#include "server/BoardRequest.h"
#include "server/RedisConnection.h"

namespace server {

struct BoardRow {
    int64_t rank = 0;
    std::string player;
    std::string name;
    int64_t score = 0;
    int64_t date = 0;  // seconds since 1970 (UTC) when the best was set
};

struct SubmissionState {
    std::string state;  // queued, accepted, rejected
    std::string reason;
};

// What the request handlers ask of Redis. Every step that must happen whole is one script.
class BoardStore {
public:
    explicit BoardStore(BoardKeys keys);

    // A new player: the id, kept with the name and the token's hash.
    std::string createPlayer(RedisConnection& redis, const std::string& name, const std::string& tokenHash,
                             int64_t now) const;
    // The player whose token this is, or nothing.
    std::optional<std::string> playerOfToken(RedisConnection& redis, const std::string& token) const;
    // Queues a submission for the verifiers once: false when the player had already sent this id.
    bool enqueue(RedisConnection& redis, const std::string& player, const ScoreSubmission& submission,
                 int64_t now) const;
    std::optional<SubmissionState> submission(RedisConnection& redis, const std::string& player,
                                              const std::string& id) const;
    std::vector<BoardRow> top(RedisConnection& redis, int count) const;
    // Rows around the player, or nothing when the player has no score on the board.
    std::optional<std::vector<BoardRow>> around(RedisConnection& redis, const std::string& player,
                                                int neighbours) const;
    // The verifiers' consumer group, created with the stream when missing.
    void ensureGroup(RedisConnection& redis) const;

    const BoardKeys& keys() const { return keys_; }

private:
    std::vector<BoardRow> rows(const RedisReply& reply) const;
    BoardKeys keys_;
};

}  // namespace server
