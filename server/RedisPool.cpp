/*
 * Hands out an idle connection, or a new one when none is idle, and takes it back when the lease
 * ends, so the pool grows to the largest number of leases held at once.
 */
#include "server/RedisPool.h"

namespace server {

RedisPool::Lease::Lease(RedisPool& pool, std::unique_ptr<RedisConnection> connection)
    : pool_(pool), connection_(std::move(connection)) {}

RedisPool::Lease::~Lease() {
    std::lock_guard lock(pool_.mutex_);
    // A broken connection comes back too: its next command reconnects it.
    pool_.idle_.push_back(std::move(connection_));
}

RedisPool::RedisPool(RedisEndpoint endpoint, std::chrono::milliseconds timeout)
    : endpoint_(std::move(endpoint)), timeout_(timeout) {}

RedisPool::Lease RedisPool::lease() {
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            auto connection = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(connection));
        }
    }
    return Lease(*this, std::make_unique<RedisConnection>(endpoint_, timeout_));
}

}  // namespace server
