/*
 * Runs a small HTTP server inside the test process. The httplib handlers write what they receive
 * into shared fields and choose their answer from settings the test made beforehand; the test
 * thread reads those fields back through getters that lock the same mutex. A score post goes
 * through three stages: it is recorded, it may wait for release, then it is answered. The recorded
 * data and the issued tokens live outside the server object, so they survive a stop and a new
 * start.
 */
#pragma once
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace platform::test {

// The online leaderboard's API on a loopback port, for the client's tests: players register, scores
// are posted with a bearer token, the board answers its best rows. It can be stopped and started
// again on the same port, made to fail the next score posts, and made to hold a post until released.
class FakeBoard {
public:
    struct Post {
        std::string bearer, submission, replay;
        int64_t score = 0;
    };

    FakeBoard() { start(); }
    ~FakeBoard() { stop(); }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    void start() {
        server_ = std::make_unique<httplib::Server>();
        routes(*server_);
        // The first start lets the system pick a free port; later ones bind the same number again,
        // so an address from url() stays good after a restart.
        if (port_ == 0)
            port_ = server_->bind_to_any_port("127.0.0.1");
        else if (!server_->bind_to_port("127.0.0.1", port_))
            throw std::runtime_error("the fake board cannot have its port again");
        if (port_ <= 0) throw std::runtime_error("the fake board has no port");
        // listen_after_bind blocks until the server is stopped, hence the thread. The loop after
        // it keeps start() from returning before the server is running.
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void stop() {
        if (!server_) return;
        // Must come before the join: a handler waiting in a held post would otherwise keep the
        // server thread from ending for up to 10 s. It also leaves the next start with nothing
        // held.
        release();
        server_->stop();
        thread_.join();
        server_.reset();
    }

    // The next `count` score posts are recorded, then answered with this status.
    void failNext(int count, int status, std::string retryAfter = "") {
        std::lock_guard lock(mutex_);
        failures_ = count, failStatus_ = status, retryAfter_ = std::move(retryAfter);
    }
    // Score posts wait, unanswered, until release (at most 10 s).
    void hold() {
        std::lock_guard lock(mutex_);
        holding_ = true;
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            // Changed under the mutex so that a handler between testing holding_ and going to
            // sleep cannot miss the notification.
            holding_ = false;
        }
        released_.notify_all();
    }
    void setRows(nlohmann::json top, nlohmann::json around) {
        std::lock_guard lock(mutex_);
        top_ = std::move(top), around_ = std::move(around);
    }

    int registrations() const {
        std::lock_guard lock(mutex_);
        return int(tokens_.size());
    }
    std::vector<Post> posts() const {
        std::lock_guard lock(mutex_);
        return posts_;
    }
    int held() const {
        std::lock_guard lock(mutex_);
        return held_;
    }
    std::vector<std::string> queries() const {
        std::lock_guard lock(mutex_);
        return queries_;
    }

private:
    void routes(httplib::Server& server) {
        server.Post("/v1/players", [this](const httplib::Request& request, httplib::Response& response) {
            const auto body = nlohmann::json::parse(request.body);
            std::lock_guard lock(mutex_);
            // Tokens are not removed, so size + 1 is unused: the first player gets p-1, the second
            // p-2.
            const std::string id = "p-" + std::to_string(tokens_.size() + 1);
            const std::string token = "tok" + std::to_string(tokens_.size() + 1) + "-secret-not-for-logs";
            tokens_[token] = body.at("name").get<std::string>();
            response.status = 201;
            response.set_content(nlohmann::json{{"id", id}, {"token", token}}.dump(), "application/json");
        });
        server.Post("/v1/scores", [this](const httplib::Request& request, httplib::Response& response) {
            const auto body = nlohmann::json::parse(request.body);
            std::unique_lock lock(mutex_);
            const std::string auth = request.get_header_value("Authorization");
            const std::string bearer = auth.rfind("Bearer ", 0) == 0 ? auth.substr(7) : "";
            // Recorded before the outcome is decided, so posts() counts refused and failed tries
            // too.
            posts_.push_back({bearer, body.at("submission").get<std::string>(), body.at("replay").get<std::string>(),
                              body.at("score").get<int64_t>()});
            ++held_;
            // The wait gives up the mutex while it sleeps, so the getters and release() can run
            // meanwhile. With nothing held the condition is true at once and the post goes
            // straight on.
            released_.wait_for(lock, std::chrono::seconds(10), [this] { return !holding_; });
            --held_;
            // An unknown token is checked first and does not use up one of the failures set by
            // failNext.
            if (!tokens_.contains(bearer)) {
                response.status = 401;
                response.set_content(R"({"error":"unknown token"})", "application/json");
            } else if (failures_ > 0) {
                --failures_;
                response.status = failStatus_;
                if (!retryAfter_.empty()) response.set_header("Retry-After", retryAfter_);
                response.set_content(R"({"error":"not now"})", "application/json");
            } else {
                response.status = 202;
                response.set_content(nlohmann::json{{"state", "/v1/submissions/" + posts_.back().submission}}.dump(),
                                     "application/json");
            }
        });
        server.Get("/v1/boards/best", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex_);
            queries_.push_back(request.target);
            // The row count in the query is not applied: the test gets back exactly the rows it
            // set.
            const nlohmann::json rows = request.has_param("around") ? around_ : top_;
            response.set_content(nlohmann::json{{"rows", rows}}.dump(), "application/json");
        });
    }

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    std::map<std::string, std::string> tokens_;  // token: name
    std::vector<Post> posts_;
    std::vector<std::string> queries_;
    nlohmann::json top_ = nlohmann::json::array(), around_ = nlohmann::json::array();
    int failures_ = 0, failStatus_ = 503, held_ = 0;
    std::string retryAfter_;
    bool holding_ = false;
};

}  // namespace platform::test
