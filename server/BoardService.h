#pragma once
#include <memory>
#include <string>
#include <vector>

#include "server/BoardStore.h"
#include "server/CorsPolicy.h"
#include "server/RateLimiter.h"
#include "server/RedisPool.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace server {

struct ServiceOptions {
    std::string host = "127.0.0.1";
    int port = 8090;  // 0: any free port
    bool allowPublic = false;
    std::vector<std::string> allowedOrigins;
    RedisEndpoint redis;
    std::string prefix = "cb";
    int threads = 16;
    int addressLimit = 120;  // POSTs from one address a window; 0: no limit
    int playerLimit = 30;    // submissions of one player a window; 0: no limit
    int limitWindowSeconds = 60;
};

// The HTTP face of the board: accounts, submissions to the verifiers, their states, the board.
class BoardService {
public:
    explicit BoardService(ServiceOptions options);
    ~BoardService();

    // Binds the address (refused beyond loopback unless allowed); the port it listens on.
    int bind();
    // Serves until stop().
    void run();
    void stop();

private:
    void routes();
    void createPlayer(const httplib::Request& request, httplib::Response& response);
    void submitScore(const httplib::Request& request, httplib::Response& response);
    void submissionState(const httplib::Request& request, httplib::Response& response);
    void board(const httplib::Request& request, httplib::Response& response);
    std::string authenticate(RedisConnection& redis, const httplib::Request& request) const;

    ServiceOptions options_;
    RedisPool pool_;
    BoardStore store_;
    RateLimiter addressLimit_;
    RateLimiter playerLimit_;
    CorsPolicy cors_;
    std::unique_ptr<httplib::Server> http_;
};

}  // namespace server
