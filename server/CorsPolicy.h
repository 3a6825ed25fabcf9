#pragma once
#include <string>
#include <vector>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace server {

// Which other origins' pages may call the service from a browser: only those listed, each exactly.
class CorsPolicy {
public:
    explicit CorsPolicy(std::vector<std::string> allowedOrigins);

    bool allows(const std::string& origin) const;
    // The Access-Control headers of an answer to an allowed origin.
    void addHeaders(const httplib::Request& request, httplib::Response& response) const;
    // A preflight (OPTIONS): 204 with what may be sent, or 403 for an origin not listed.
    void answerPreflight(const httplib::Request& request, httplib::Response& response) const;

private:
    std::vector<std::string> allowed_;
};

}  // namespace server
