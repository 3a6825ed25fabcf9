#pragma once
#include <atomic>
#include <chrono>
#include <optional>
#include <string>

#include "server/BoardStore.h"
#include "server/RedisConnection.h"
#include "server/ReplayJudge.h"

namespace server {

struct WorkerOptions {
    RedisEndpoint redis;
    std::string prefix = "cb";
    std::string consumer;  // this worker's name in the group; empty: host, pid and a random part
    // An entry another worker has held this long without settling it is taken over: that worker
    // is taken for dead. Longer than the longest judgement.
    std::chrono::milliseconds claimIdle{60000};
    std::chrono::milliseconds block{1000};  // how long one read waits for a new submission
};

// One verifier: takes submissions from the stream through the consumer group, asks the judge,
// and settles each in one atomic step (state, board, counts, acknowledgement), so a worker that
// dies at any point leaves the submission pending for another, and none is counted twice.
class VerifyWorker {
public:
    VerifyWorker(WorkerOptions options, ReplayJudge& judge);

    // Judges at most one submission, waiting up to the block time for one: whether one was judged.
    bool step();
    // Steps until stopping is set; Redis going away is waited out.
    void run(const std::atomic<bool>& stopping);
    const std::string& consumer() const { return options_.consumer; }

private:
    struct Entry {
        std::string id;
        std::string player;
        std::string submission;
        std::string score;
        std::string replay;
    };

    std::optional<Entry> claimStale();
    std::optional<Entry> readNew();
    Judgement judge(const Entry& entry);
    void settle(const Entry& entry, const Judgement& judgement);
    static std::optional<Entry> entryOf(const RedisReply& reply);

    WorkerOptions options_;
    ReplayJudge& judge_;
    BoardStore store_;
    RedisConnection redis_;
    std::string claimCursor_ = "0-0";
};

}  // namespace server
