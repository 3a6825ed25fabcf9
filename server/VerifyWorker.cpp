/*
 * Takes queued submissions from a Redis stream one at a time, has the judge decide and writes the
 * verdict with a script. A step first looks for an entry that was left unsettled and only then
 * waits for a new one. An entry stays pending in the group until the script acknowledges it, so a
 * failure before that leads to a later claim, not a loss. The loop answers Redis errors with a
 * pause and a retry, and makes sure of the consumer group before the first read.
 */
#include "server/VerifyWorker.h"

#include <unistd.h>

#include <charconv>
#include <ctime>
#include <iostream>
#include <limits>
#include <thread>

#include "server/PlayerToken.h"

namespace server {
namespace {

// Settles a submission and acknowledges its entry in one step. Only a queued submission changes,
// so an entry judged twice (a worker that died after this ran but before it heard the answer)
// counts once. KEYS: submission, board, player, stream, stats, board dates.
// ARGV: group, entry, verdict, reason, score, player, time.
constexpr const char* kSettle = R"(
local state = redis.call('HGET', KEYS[1], 'state')
if state == 'queued' then
  if ARGV[3] == 'accepted' then
    if redis.call('ZADD', KEYS[2], 'GT', 'CH', ARGV[5], ARGV[6]) == 1 then
      redis.call('HSET', KEYS[6], ARGV[6], ARGV[7])
    end
    redis.call('HSET', KEYS[1], 'state', 'accepted', 'judged', ARGV[7])
  else
    redis.call('HSET', KEYS[1], 'state', 'rejected', 'reason', ARGV[4], 'judged', ARGV[7])
  end
  redis.call('HINCRBY', KEYS[3], ARGV[3], 1)
  redis.call('HINCRBY', KEYS[5], ARGV[3], 1)
end
redis.call('XACK', KEYS[4], ARGV[1], ARGV[2])
redis.call('XDEL', KEYS[4], ARGV[2])
return state)";

// The socket must wait longer than XREADGROUP blocks, or a quiet stream would look like a lost
// connection: a block of 1000 ms gives a timeout of 6000 ms.
constexpr std::chrono::milliseconds kRedisTimeoutMargin{5000};
constexpr std::chrono::milliseconds kRetryPause{500};

std::string defaultConsumer() {
    char host[256] = "host";
    gethostname(host, sizeof host - 1);
    return std::string(host) + "-" + std::to_string(getpid()) + "-" + PlayerToken::generate().substr(0, 8);
}

WorkerOptions withConsumer(WorkerOptions options) {
    if (options.consumer.empty()) options.consumer = defaultConsumer();
    return options;
}

}  // namespace

// The later members are built from options_, not from the moved-from parameter, so options_ must
// stay declared first.
VerifyWorker::VerifyWorker(WorkerOptions options, ReplayJudge& judge)
    : options_(withConsumer(std::move(options))),
      judge_(judge),
      store_(BoardKeys(options_.prefix)),
      redis_(options_.redis, options_.block + kRedisTimeoutMargin) {}

bool VerifyWorker::step() {
    std::optional<Entry> entry = claimStale();
    if (!entry) entry = readNew();
    if (!entry) return false;
    settle(*entry, judge(*entry));
    return true;
}

void VerifyWorker::run(const std::atomic<bool>& stopping) {
    bool groupReady = false;
    std::string lastProblem;
    while (!stopping) {
        try {
            if (!groupReady) store_.ensureGroup(redis_);
            groupReady = true;
            step();
            lastProblem.clear();
        } catch (const std::runtime_error& e) {
            // Said once per spell, not once per retry.
            if (e.what() != lastProblem)
                std::cerr << "verify-worker " << options_.consumer << ": " << e.what() << '\n';
            lastProblem = e.what();
            // The group is gone, for instance after Redis lost its data; the next round makes it
            // again before reading.
            if (lastProblem.find("NOGROUP") != std::string::npos) groupReady = false;
            std::this_thread::sleep_for(kRetryPause);
        }
    }
}

std::optional<VerifyWorker::Entry> VerifyWorker::entryOf(const RedisReply& reply) {
    // An entry is [id, [name, value, ...]]. Unknown names are skipped; a missing player,
    // submission or score stays empty, which judge() rejects.
    if (!reply.isArray() || reply.size() < 2 || !reply.element(1).isArray()) return std::nullopt;
    Entry entry;
    entry.id = reply.element(0).string();
    const RedisReply fields = reply.element(1);
    for (size_t i = 0; i + 1 < fields.size(); i += 2) {
        const std::string name = fields.element(i).string();
        std::string value = fields.element(i + 1).string();
        if (name == "player")
            entry.player = std::move(value);
        else if (name == "submission")
            entry.submission = std::move(value);
        else if (name == "score")
            entry.score = std::move(value);
        else if (name == "replay")
            entry.replay = std::move(value);
    }
    return entry;
}

std::optional<VerifyWorker::Entry> VerifyWorker::claimStale() {
    const RedisReply reply = redis_.command(
        {"XAUTOCLAIM", store_.keys().submissions(), BoardKeys::kVerifierGroup, options_.consumer,
         std::to_string(options_.claimIdle.count()), claimCursor_, "COUNT", "1"});
    // The next scan goes on from this cursor; Redis gives 0-0 at the end of the pending list,
    // which starts over.
    claimCursor_ = reply.element(0).string();
    const RedisReply claimed = reply.element(1);
    if (claimed.size() == 0) return std::nullopt;
    return entryOf(claimed.element(0));
}

std::optional<VerifyWorker::Entry> VerifyWorker::readNew() {
    const RedisReply reply = redis_.command(
        {"XREADGROUP", "GROUP", BoardKeys::kVerifierGroup, options_.consumer, "COUNT", "1", "BLOCK",
         std::to_string(options_.block.count()), "STREAMS", store_.keys().submissions(), ">"});
    // Nil means the block time ran out. Otherwise the answer is [[stream, [entry]]].
    if (reply.isNil() || reply.size() == 0) return std::nullopt;
    const RedisReply entries = reply.element(0).element(1);
    if (entries.size() == 0) return std::nullopt;
    return entryOf(entries.element(0));
}

Judgement VerifyWorker::judge(const Entry& entry) {
    int score = 0;
    const auto [end, error] =
        std::from_chars(entry.score.data(), entry.score.data() + entry.score.size(), score);
    // The whole text must be a number that fits an int: "120x" stops at the x and is refused.
    if (entry.player.empty() || entry.submission.empty() || error != std::errc() ||
        end != entry.score.data() + entry.score.size())
        return {false, "the queued submission is damaged"};
    try {
        return judge_.judge(entry.replay, score);
    } catch (const std::exception& e) {
        // A judge that throws gives a rejection, so the entry is settled instead of being claimed
        // again and again.
        return {false, std::string("the replay cannot be verified: ") + e.what()};
    }
}

void VerifyWorker::settle(const Entry& entry, const Judgement& judgement) {
    const BoardKeys& keys = store_.keys();
    // The score on the board is the one checked, so only a number reaches ZADD.
    const std::string score = judgement.accepted ? entry.score : "0";
    // The script reads KEYS and ARGV by position, so the order here must match it. An accepted 700
    // from a player who has 900 leaves the board and its date alone, since GT keeps the higher
    // score and CH then reports no change, but it still adds to the accepted counts.
    redis_.eval(kSettle,
                {keys.submission(entry.player, entry.submission), keys.board(), keys.player(entry.player),
                 keys.submissions(), keys.stats(), keys.boardDates()},
                {BoardKeys::kVerifierGroup, entry.id, judgement.accepted ? "accepted" : "rejected",
                 judgement.reason, score, entry.player, std::to_string(std::time(nullptr))});
}

}  // namespace server
