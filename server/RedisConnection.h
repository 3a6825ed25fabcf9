#pragma once
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct redisContext;
struct redisReply;

namespace server {

// Redis cannot be reached (refused, gone mid-command, timed out): the caller may try again later.
class RedisUnavailable : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Redis answered a command with an error reply.
class RedisCommandError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct RedisEndpoint {
    std::string host = "127.0.0.1";
    int port = 6379;
};

// One reply, freed with it. Nil, integers, strings and arrays as Redis sent them.
class RedisReply {
public:
    explicit RedisReply(redisReply* reply);

    bool isNil() const;
    bool isArray() const;
    long long integer() const;
    std::string string() const;  // a bulk or status string; "" for nil
    size_t size() const;         // elements of an array
    RedisReply element(size_t i) const;

private:
    RedisReply(std::shared_ptr<redisReply> root, const redisReply* node);
    std::shared_ptr<redisReply> root_;
    const redisReply* node_;
};

// One connection, reconnected on the next command after it broke. Every value goes as its own
// argument (hiredis's argv form): nothing a player sends is ever read as command text.
class RedisConnection {
public:
    RedisConnection(RedisEndpoint endpoint, std::chrono::milliseconds timeout);
    ~RedisConnection();
    RedisConnection(const RedisConnection&) = delete;
    RedisConnection& operator=(const RedisConnection&) = delete;

    RedisReply command(const std::vector<std::string>& argv);
    // EVAL of a script with its keys and arguments.
    RedisReply eval(std::string_view script, const std::vector<std::string>& keys,
                    const std::vector<std::string>& args);

private:
    void connect();
    void drop();

    RedisEndpoint endpoint_;
    std::chrono::milliseconds timeout_;
    redisContext* context_ = nullptr;
};

}  // namespace server
