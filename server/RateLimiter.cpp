/*
 * Counts a request against its sender in Redis with one script call and throws once the count
 * passes the limit; a limit of zero or less skips Redis.
 */
#include "server/RateLimiter.h"

#include <algorithm>

#include "server/HttpError.h"

namespace server {
namespace {

// INCR and EXPIRE in one step: a count is never left without its end.
constexpr const char* kCount = R"(
local n = redis.call('INCR', KEYS[1])
if n == 1 or redis.call('TTL', KEYS[1]) < 0 then redis.call('EXPIRE', KEYS[1], ARGV[1]) end
return {n, redis.call('TTL', KEYS[1])})";

}  // namespace

RateLimiter::RateLimiter(BoardKeys keys, int limit, int windowSeconds)
    : keys_(std::move(keys)), limit_(limit), windowSeconds_(windowSeconds) {}

void RateLimiter::count(RedisConnection& redis, const std::string& who) const {
    if (!enabled()) return;
    const RedisReply reply = redis.eval(kCount, {keys_.rate(who)}, {std::to_string(windowSeconds_)});
    // With a limit of 10 the tenth request passes and the eleventh throws.
    if (reply.element(0).integer() <= limit_) return;
    // TTL can round down to 0 just before the window ends, so the wait is at least 1 s.
    const int wait = std::max<int>(1, static_cast<int>(reply.element(1).integer()));
    throw HttpError(429, "too many requests; try again in " + std::to_string(wait) + " s", wait);
}

}  // namespace server
