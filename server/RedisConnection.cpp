/*
 * Sends commands to Redis through hiredis and wraps each answer in a reply that frees itself. The
 * first command opens the connection; a transport failure closes it and throws RedisUnavailable,
 * so the next command connects afresh. An error reply leaves the connection open and becomes one
 * of two exceptions, by whether waiting may help. Nothing is sent again here: a command whose
 * answer was lost may still have run.
 */
#include "server/RedisConnection.h"

#include <hiredis/hiredis.h>

namespace server {

RedisReply::RedisReply(redisReply* reply)
    : root_(reply, [](redisReply* r) { freeReplyObject(r); }), node_(reply) {}

RedisReply::RedisReply(std::shared_ptr<redisReply> root, const redisReply* node)
    : root_(std::move(root)), node_(node) {}

bool RedisReply::isNil() const {
    return node_->type == REDIS_REPLY_NIL;
}
bool RedisReply::isArray() const {
    return node_->type == REDIS_REPLY_ARRAY;
}

long long RedisReply::integer() const {
    if (node_->type == REDIS_REPLY_INTEGER) return node_->integer;
    if (node_->type == REDIS_REPLY_STRING) return std::stoll(std::string(node_->str, node_->len));
    throw RedisCommandError("Redis answered " + std::to_string(node_->type) + " where a number was expected");
}

std::string RedisReply::string() const {
    if (node_->type == REDIS_REPLY_STRING || node_->type == REDIS_REPLY_STATUS)
        return {node_->str, node_->len};
    if (node_->type == REDIS_REPLY_INTEGER) return std::to_string(node_->integer);
    return {};
}

size_t RedisReply::size() const {
    return node_->type == REDIS_REPLY_ARRAY ? node_->elements : 0;
}

// The child shares ownership of the whole tree, since freeing the root frees its elements too; it
// stays valid after the parent RedisReply is gone. A reply that is not an array has size 0, so any
// index throws.
RedisReply RedisReply::element(size_t i) const {
    if (i >= size()) throw RedisCommandError("Redis answered fewer elements than expected");
    return RedisReply(root_, node_->element[i]);
}

RedisConnection::RedisConnection(RedisEndpoint endpoint, std::chrono::milliseconds timeout)
    : endpoint_(std::move(endpoint)), timeout_(timeout) {}

RedisConnection::~RedisConnection() {
    drop();
}

void RedisConnection::drop() {
    if (context_) redisFree(context_);
    context_ = nullptr;
}

void RedisConnection::connect() {
    // Whole seconds, and the rest in microseconds: 1500 ms gives 1 and 500000.
    const timeval tv{static_cast<time_t>(timeout_.count() / 1000),
                     static_cast<suseconds_t>(timeout_.count() % 1000 * 1000)};
    context_ = redisConnectWithTimeout(endpoint_.host.c_str(), endpoint_.port, tv);
    if (!context_ || context_->err) {
        // Copied before drop() frees the context that holds the text.
        const std::string why = context_ ? context_->errstr : "out of memory";
        drop();
        throw RedisUnavailable("Redis at " + endpoint_.host + ":" + std::to_string(endpoint_.port) + ": " +
                               why);
    }
    redisSetTimeout(context_, tv);
}

RedisReply RedisConnection::command(const std::vector<std::string>& argv) {
    if (!context_) connect();
    // Pointers into argv, passed with their lengths, so a value may hold zero bytes.
    std::vector<const char*> parts;
    std::vector<size_t> lengths;
    for (const std::string& a : argv) {
        parts.push_back(a.data());
        lengths.push_back(a.size());
    }
    auto* raw = static_cast<redisReply*>(
        redisCommandArgv(context_, static_cast<int>(argv.size()), parts.data(), lengths.data()));
    if (!raw) {
        const std::string why = context_->errstr;
        drop();
        throw RedisUnavailable("Redis at " + endpoint_.host + ":" + std::to_string(endpoint_.port) + ": " +
                               why);
    }
    // Takes ownership before the type is looked at, so the throws below free the reply as well.
    RedisReply reply(raw);
    // The space in "BUSY " keeps BUSYGROUP, the answer to creating a group that exists, among the
    // command errors.
    if (raw->type == REDIS_REPLY_ERROR) {
        const std::string message(raw->str, raw->len);
        // A server that is loading its data or has just lost its disk is away for a while, not broken.
        if (message.rfind("LOADING", 0) == 0 || message.rfind("MISCONF", 0) == 0 ||
            message.rfind("BUSY ", 0) == 0)
            throw RedisUnavailable("Redis: " + message);
        throw RedisCommandError("Redis: " + message);
    }
    return reply;
}

RedisReply RedisConnection::eval(std::string_view script, const std::vector<std::string>& keys,
                                 const std::vector<std::string>& args) {
    // The key count tells Redis where KEYS ends and ARGV begins.
    std::vector<std::string> argv{"EVAL", std::string(script), std::to_string(keys.size())};
    argv.insert(argv.end(), keys.begin(), keys.end());
    argv.insert(argv.end(), args.begin(), args.end());
    return command(argv);
}

}  // namespace server
