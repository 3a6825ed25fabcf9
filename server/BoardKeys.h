#pragma once
#include <string>

namespace server {

// The names of everything the service keeps in Redis, under one prefix so that boards (and test
// runs) can share a server. The best-score board's keys share one hash tag, as a cluster needs
// for the scripts that touch them together.
class BoardKeys {
public:
    explicit BoardKeys(std::string prefix = "cb");

    std::string nextPlayerId() const;                       // string: the last id given
    std::string player(const std::string& id) const;        // hash: name, token, created, counts
    std::string token(const std::string& tokenHash) const;  // string: the player id of a token
    std::string submission(const std::string& playerId,
                           const std::string& id) const;  // hash: state, reason, ...
    std::string submissions() const;                      // stream: the queue to the verifiers
    std::string board() const;                            // sorted set: player id by best score
    std::string boardNames() const;                       // hash: player id to name
    std::string boardDates() const;                       // hash: player id to the best's time
    std::string stats() const;                            // hash: accepted, rejected
    std::string rate(const std::string& who) const;       // string: a window's count

    static constexpr const char* kVerifierGroup = "verifiers";

private:
    std::string prefix_;
};

}  // namespace server
