/*
 * Decides which browser origins may read the service's answers by comparing the Origin header with
 * a fixed list. BoardService sends OPTIONS requests to answerPreflight() and passes answers
 * through addHeaders() afterwards.
 */
#include "server/CorsPolicy.h"

#include <httplib.h>

#include <algorithm>

namespace server {

CorsPolicy::CorsPolicy(std::vector<std::string> allowedOrigins) : allowed_(std::move(allowedOrigins)) {}

bool CorsPolicy::allows(const std::string& origin) const {
    // Compared character by character, so scheme and port count: an entry without a port does not
    // admit the same host with one.
    return std::find(allowed_.begin(), allowed_.end(), origin) != allowed_.end();
}

void CorsPolicy::addHeaders(const httplib::Request& request, httplib::Response& response) const {
    const std::string origin = request.get_header_value("Origin");
    if (origin.empty() || !allows(origin)) return;
    response.set_header("Access-Control-Allow-Origin", origin);
    // Browsers hide these two from a page's script unless they are named here.
    response.set_header("Access-Control-Expose-Headers", "Retry-After, Location");
    // The answer names one origin, so a cache must not reuse it for another.
    response.set_header("Vary", "Origin");
}

void CorsPolicy::answerPreflight(const httplib::Request& request, httplib::Response& response) const {
    const std::string origin = request.get_header_value("Origin");
    if (origin.empty() || !allows(origin)) {
        response.status = 403;
        response.set_content(R"({"error":"this origin may not call the board"})", "application/json");
        return;
    }
    response.status = 204;  // the Allow-Origin headers follow with every answer's
    response.set_header("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
    response.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
    response.set_header("Access-Control-Max-Age", "600");
}

}  // namespace server
