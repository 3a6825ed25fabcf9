/*
 * Runs the board's requests one at a time on a worker thread. send queues a request under the
 * mutex and wakes the worker; work takes the oldest, performs it and posts its callback to
 * answers_, which deliverReady runs on its caller's thread. The destructor raises the stop flag,
 * stops the client and joins the thread before any member is destroyed.
 */
#include "platform/online/desktop/HttpBoardTransport.h"

#include <httplib.h>

namespace platform {

std::unique_ptr<BoardTransport> makeBoardTransport(const BoardUrl& url) {
    return std::make_unique<HttpBoardTransport>(url);
}

HttpBoardTransport::HttpBoardTransport(const BoardUrl& url)
    : client_(std::make_unique<httplib::Client>(url.origin())) {
    client_->set_connection_timeout(kConnectSeconds);
    client_->set_read_timeout(kReadSeconds);
    client_->set_write_timeout(kReadSeconds);
    // The token goes only to the board it was made for: no redirect is followed.
    client_->set_follow_location(false);
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
    client_->enable_server_certificate_verification(true);
#endif
    // Started last, because work may use the client, and the settings above, at once.
    worker_ = std::thread([this] { work(); });
}

HttpBoardTransport::~HttpBoardTransport() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex: otherwise the worker could test the flag, miss the notification and
        // go to sleep, and join would never return.
        stopping_ = true;
    }
    wake_.notify_all();
    client_->stop();  // a request in flight ends now
    worker_.join();
}

void HttpBoardTransport::send(BoardRequest request, Done done) {
    {
        std::lock_guard lock(mutex_);
        requests_.emplace_back(std::move(request), std::move(done));
    }
    wake_.notify_one();
}

void HttpBoardTransport::work() {
    for (;;) {
        std::pair<BoardRequest, Done> next;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !requests_.empty(); });
            // Tested before the queue is looked at, so requests still waiting at closing are
            // dropped unsent.
            if (stopping_) return;
            next = std::move(requests_.front());
            requests_.pop_front();
        }
        // The lock is already released here, so send does not wait for a slow request to end.
        BoardResponse response = perform(next.first);
        answers_.post([done = std::move(next.second), response = std::move(response)] {
            if (done) done(response);
        });
    }
}

BoardResponse HttpBoardTransport::perform(const BoardRequest& request) {
    httplib::Headers headers;
    if (!request.bearer.empty()) headers.emplace("Authorization", "Bearer " + request.bearer);
    httplib::Result result = request.method == BoardRequest::Method::Get
                                 ? client_->Get(request.path, headers)
                                 : client_->Post(request.path, headers, request.body, "application/json");
    BoardResponse response;
    // No HTTP answer came at all: only failure is filled in. A 4xx or 5xx is an answer and goes on
    // below with its status.
    if (!result) {
        response.failure = httplib::to_string(result.error());
        return response;
    }
    response.status = result->status;
    response.body = result->body;
    response.retryAfter = result->get_header_value("Retry-After");
    return response;
}

}  // namespace platform
