/*
 * Keeps players, tokens, submissions and the board in Redis through single commands and Lua
 * scripts, with key names from keys_. createPlayer() writes the token index that playerOfToken()
 * later follows. enqueue() writes a submission's state and its stream entry together, and
 * submission() reads that state back. top() and around() share the kRows script and the rows()
 * decoder, so the script's reply layout and rows() must change together. The object holds no
 * connection: the caller passes one to each operation.
 */
#include "server/BoardStore.h"

#include "server/PlayerToken.h"

namespace server {
namespace {

// KEYS: the player's hash, the token index, the board's names. ARGV: id, name, token hash,
// creation time. As one script, no other client sees a token whose player is not there yet.
constexpr const char* kCreatePlayer = R"(
redis.call('HSET', KEYS[1], 'name', ARGV[2], 'token', ARGV[3], 'created', ARGV[4])
redis.call('SET', KEYS[2], ARGV[1])
redis.call('HSET', KEYS[3], ARGV[1], ARGV[2])
return 1)";

// The state first: a second submission of the same id queues nothing.
constexpr const char* kEnqueue = R"(
if redis.call('EXISTS', KEYS[1]) == 1 then return 0 end
local entry = redis.call('XADD', KEYS[2], '*', 'player', ARGV[1], 'submission', ARGV[2], 'score', ARGV[3], 'replay', ARGV[4])
redis.call('HSET', KEYS[1], 'state', 'queued', 'score', ARGV[3], 'entry', entry, 'submitted', ARGV[5])
return 1)";

// ARGV: 'top' and a count, or 'around', a player and the rows on each side. Answers the first
// row's index, then the ids with scores, the names and the dates.
constexpr const char* kRows = R"(
local first, last
if ARGV[1] == 'around' then
  local rank = redis.call('ZREVRANK', KEYS[1], ARGV[2])
  if not rank then return false end
  local k = tonumber(ARGV[3])
  first = math.max(0, rank - k)
  last = rank + k
else
  first = 0
  last = tonumber(ARGV[2]) - 1
end
local rows = redis.call('ZREVRANGE', KEYS[1], first, last, 'WITHSCORES')
if #rows == 0 then return {first, {}, {}, {}} end
local ids = {}
for i = 1, #rows, 2 do ids[#ids + 1] = rows[i] end
return {first, rows, redis.call('HMGET', KEYS[2], unpack(ids)), redis.call('HMGET', KEYS[3], unpack(ids))})";

}  // namespace

BoardStore::BoardStore(BoardKeys keys) : keys_(std::move(keys)) {}

std::string BoardStore::createPlayer(RedisConnection& redis, const std::string& name,
                                     const std::string& tokenHash, int64_t now) const {
    // INCR gives concurrent callers different ids: a counter at 41 answers 42. It runs ahead of
    // the script because the id is needed to build the player's key. If the script then fails,
    // that number is skipped, not reused.
    const std::string id = std::to_string(redis.command({"INCR", keys_.nextPlayerId()}).integer());
    redis.eval(kCreatePlayer, {keys_.player(id), keys_.token(tokenHash), keys_.boardNames()},
               {id, name, tokenHash, std::to_string(now)});
    return id;
}

// Looks up in two steps: the token's hash leads to an id, then the hash stored with that player
// must match. An index entry left behind by a removed player or a replaced token therefore signs
// nobody in.
std::optional<std::string> BoardStore::playerOfToken(RedisConnection& redis, const std::string& token) const {
    const std::string hash = PlayerToken::hash(token);
    const RedisReply id = redis.command({"GET", keys_.token(hash)});
    if (id.isNil()) return std::nullopt;
    const RedisReply stored = redis.command({"HGET", keys_.player(id.string()), "token"});
    if (stored.isNil() || !PlayerToken::sameHash(stored.string(), hash)) return std::nullopt;
    return id.string();
}

bool BoardStore::enqueue(RedisConnection& redis, const std::string& player, const ScoreSubmission& submission,
                         int64_t now) const {
    // The script answers 1 when it queued and 0 when the state already existed. A repeat leaves
    // the first score and replay untouched, even if it carries different ones.
    return redis
               .eval(kEnqueue, {keys_.submission(player, submission.submission), keys_.submissions()},
                     {player, submission.submission, std::to_string(submission.score), submission.replay,
                      std::to_string(now)})
               .integer() == 1;
}

std::optional<SubmissionState> BoardStore::submission(RedisConnection& redis, const std::string& player,
                                                      const std::string& id) const {
    const RedisReply reply = redis.command({"HMGET", keys_.submission(player, id), "state", "reason"});
    // HMGET answers nil for a missing field or a missing hash instead of failing, so a nil state
    // means there is no such submission.
    if (reply.element(0).isNil()) return std::nullopt;
    return SubmissionState{reply.element(0).string(), reply.element(1).string()};
}

// A count of 10 reads indexes 0 to 9. The count must be at least 1: 0 would make the last index
// -1, which Redis takes as the end of the whole set.
std::vector<BoardRow> BoardStore::top(RedisConnection& redis, int count) const {
    return rows(redis.eval(kRows, {keys_.board(), keys_.boardNames(), keys_.boardDates()},
                           {"top", std::to_string(count)}));
}

std::optional<std::vector<BoardRow>> BoardStore::around(RedisConnection& redis, const std::string& player,
                                                        int neighbours) const {
    // The window is cut at the top, not shifted: a player at index 2 with 5 neighbours gets
    // indexes 0 to 7, eight rows instead of eleven.
    const RedisReply reply = redis.eval(kRows, {keys_.board(), keys_.boardNames(), keys_.boardDates()},
                                        {"around", player, std::to_string(neighbours)});
    // The script's false arrives as nil, its sign that the player has no score.
    if (reply.isNil()) return std::nullopt;
    return rows(reply);
}

std::vector<BoardRow> BoardStore::rows(const RedisReply& reply) const {
    const int64_t first = reply.element(0).integer();
    const RedisReply scores = reply.element(1);
    const RedisReply names = reply.element(2);
    const RedisReply dates = reply.element(3);
    std::vector<BoardRow> out;
    // Scores alternate id and score, so row i sits at 2i and 2i + 1, while names and dates have
    // one element a row.
    for (size_t i = 0; i < scores.size() / 2; ++i) {
        BoardRow row;
        // Redis counts from 0 and ranks from 1: with first = 4 the first row has rank 5. Equal
        // scores still get different, consecutive ranks.
        row.rank = first + static_cast<int64_t>(i) + 1;
        row.player = scores.element(2 * i).string();
        row.score = scores.element(2 * i + 1).integer();
        row.name = names.element(i).string();
        row.date = dates.element(i).isNil() ? 0 : dates.element(i).integer();
        out.push_back(std::move(row));
    }
    return out;
}

void BoardStore::ensureGroup(RedisConnection& redis) const {
    try {
        // From the stream's start: entries queued before any verifier ran are judged too.
        redis.command({"XGROUP", "CREATE", keys_.submissions(), BoardKeys::kVerifierGroup, "0", "MKSTREAM"});
    } catch (const RedisCommandError& e) {
        // BUSYGROUP is Redis's answer when the group already exists, as on every start after the
        // first. Other errors go on to the caller and stop bind().
        if (std::string(e.what()).find("BUSYGROUP") == std::string::npos) throw;
    }
}

}  // namespace server
