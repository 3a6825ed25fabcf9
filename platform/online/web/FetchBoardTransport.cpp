/*
 * Sends each request through the browser's fetch and holds the answer until the game asks for it.
 * send puts what the fetch needs into an InFlight on the heap; finished, called on success and on
 * error alike, builds the response, adds its callback to the ready list and frees the record and
 * the fetch. deliverReady then runs the list.
 */
#include "platform/online/web/FetchBoardTransport.h"

#include <emscripten/fetch.h>

#include <strings.h>

#include <cstring>

namespace platform {

std::unique_ptr<BoardTransport> makeBoardTransport(const BoardUrl& url) {
    return std::make_unique<FetchBoardTransport>(url);
}

// Created by send and deleted by finished. The request data and the header list point into body
// and authorization, so neither string may change or move in between.
struct FetchBoardTransport::InFlight {
    std::weak_ptr<std::vector<std::function<void()>>> ready;
    Done done;
    std::string body;
    std::string authorization;
    // Names and values in turn, ended by a null pointer.
    std::vector<const char*> headers;
};

namespace {

// The header's name is matched in any letter case. Spaces and carriage returns are trimmed from
// the value because RetrySchedule::parseRetryAfter takes digits only: "120\r" would count as none.
std::string retryAfterOf(emscripten_fetch_t* fetch) {
    const size_t length = emscripten_fetch_get_response_headers_length(fetch);
    if (length == 0) return "";
    // One byte more than the length, for the terminating zero.
    std::string text(length + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, text.data(), text.size());
    char** pairs = emscripten_fetch_unpack_response_headers(text.c_str());
    std::string value;
    for (char** p = pairs; p && p[0] && p[1]; p += 2)
        if (strcasecmp(p[0], "retry-after") == 0) value = p[1];
    if (pairs) emscripten_fetch_free_unpacked_response_headers(pairs);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\r')) value.pop_back();
    while (!value.empty() && value.front() == ' ') value.erase(0, 1);
    return value;
}

void finished(emscripten_fetch_t* fetch) {
    auto* flight = static_cast<FetchBoardTransport::InFlight*>(fetch->userData);
    BoardResponse response;
    response.status = fetch->status;
    // The data carries no terminating zero, so its length comes from numBytes.
    if (fetch->data && fetch->numBytes > 0) response.body.assign(fetch->data, size_t(fetch->numBytes));
    if (response.status != 0)
        response.retryAfter = retryAfterOf(fetch);
    else
        response.failure = "no answer (offline, refused or not allowed by the board's CORS)";
    // The list is held weakly: once the transport is gone the lock fails and the answer is
    // dropped, but the record and the fetch are still freed below.
    if (auto ready = flight->ready.lock())
        ready->push_back([done = std::move(flight->done), response = std::move(response)] {
            if (done) done(response);
        });
    delete flight;
    emscripten_fetch_close(fetch);
}

}  // namespace

FetchBoardTransport::~FetchBoardTransport() = default;

void FetchBoardTransport::send(BoardRequest request, Done done) {
    auto* flight = new InFlight{ready_, std::move(done), std::move(request.body), {}, {}};
    if (!request.bearer.empty()) {
        flight->authorization = "Bearer " + request.bearer;
        // The pointer is taken from the string already inside the record, not from a local one
        // that would end with this call.
        flight->headers = {"Authorization", flight->authorization.c_str()};
    }
    if (request.method == BoardRequest::Method::Post) {
        flight->headers.push_back("Content-Type");
        flight->headers.push_back("application/json");
    }
    flight->headers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, request.method == BoardRequest::Method::Post ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = kTimeoutMs;
    attr.requestHeaders = flight->headers.data();
    attr.requestData = flight->body.empty() ? nullptr : flight->body.data();
    attr.requestDataSize = flight->body.size();
    attr.userData = flight;
    attr.onsuccess = finished;
    attr.onerror = finished;
    const std::string url = origin_ + request.path;
    emscripten_fetch(&attr, url.c_str());
}

size_t FetchBoardTransport::deliverReady() {
    std::vector<std::function<void()>> due;
    // Swapped out before the callbacks run: an answer added meanwhile lands in the emptied list
    // and waits for the next call, and cannot disturb this loop.
    due.swap(*ready_);
    for (auto& answer : due) answer();
    return due.size();
}

}  // namespace platform
