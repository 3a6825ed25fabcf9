#pragma once
#include <stdexcept>
#include <string>

namespace server {

// A request the service answers with an error: the status and a plain message for the JSON body
// {"error": message}; retryAfter (seconds) goes into a Retry-After header when set.
class HttpError : public std::runtime_error {
public:
    HttpError(int status, const std::string& message, int retryAfter = 0)
        : std::runtime_error(message), status_(status), retryAfter_(retryAfter) {}
    int status() const { return status_; }
    int retryAfter() const { return retryAfter_; }

private:
    int status_;
    int retryAfter_;
};

}  // namespace server
