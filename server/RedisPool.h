/*
 * Lends Redis connections to threads: a lease owns one connection alone until its destructor puts
 * it back in the idle list under the pool's mutex.
 */
#pragma once
#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

#include "server/RedisConnection.h"

namespace server {

// Connections shared by the request threads: each request leases one for its few commands.
class RedisPool {
public:
    class Lease {
    public:
        Lease(RedisPool& pool, std::unique_ptr<RedisConnection> connection);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        RedisConnection* operator->() { return connection_.get(); }
        RedisConnection& operator*() { return *connection_; }

    private:
        // The destructor locks and fills this pool, so the pool must outlive its leases.
        RedisPool& pool_;
        std::unique_ptr<RedisConnection> connection_;
    };

    RedisPool(RedisEndpoint endpoint, std::chrono::milliseconds timeout);
    Lease lease();

private:
    RedisEndpoint endpoint_;
    std::chrono::milliseconds timeout_;
    std::mutex mutex_;
    // Only idle connections; a leased one belongs to its lease.
    std::vector<std::unique_ptr<RedisConnection>> idle_;
};

}  // namespace server
