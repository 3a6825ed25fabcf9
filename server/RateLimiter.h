#pragma once
#include <string>

#include "server/BoardKeys.h"
#include "server/RedisConnection.h"

namespace server {

// At most `limit` requests of one sender in a window of `windowSeconds`, counted in Redis so that
// every service instance shares the count. Over it, an HttpError(429) with the seconds to wait.
class RateLimiter {
public:
    RateLimiter(BoardKeys keys, int limit, int windowSeconds);

    // who: "addr:<address>" or "player:<id>".
    void count(RedisConnection& redis, const std::string& who) const;
    bool enabled() const { return limit_ > 0; }

private:
    BoardKeys keys_;
    int limit_;
    int windowSeconds_;
};

}  // namespace server
