/*
 * Answers the board's HTTP requests with JSON and turns failures into a JSON error body. routes()
 * wires the resource paths to handlers through guarded(), so a handler just throws HttpError and
 * the status, message and headers are written in one place. Handlers check their input with
 * BoardRequest and use a leased Redis connection to ask store_ for data or changes. Scores are not
 * judged here: submitScore() queues them, and the client asks submissionState() for the outcome.
 * bind() must come before run(), which blocks until stop().
 */
#include "server/BoardService.h"

#include <httplib.h>

#include <ctime>
#include <iostream>
#include <nlohmann/json.hpp>
#include <regex>

#include "platform/BoundedJson.h"
#include "server/HttpError.h"
#include "server/ListenAddress.h"
#include "server/PlayerToken.h"

namespace server {
namespace {

constexpr const char* kJson = "application/json";
constexpr const char* kBoardPath = "/v1/boards/best";
constexpr const char* kSubmissionsPath = "/v1/submissions/";
constexpr std::chrono::milliseconds kRedisTimeout{2000};
// Goes out as Retry-After with the 503 that guarded() sends on RedisUnavailable.
constexpr int kRedisAwayRetrySeconds = 5;

// A piece of the request in a message: printable and short.
std::string quoted(const std::string& text) {
    return platform::BoundedJson::shortText(text);
}

int64_t secondsNow() {
    return static_cast<int64_t>(std::time(nullptr));
}

// The day in UTC, so the answer does not depend on the server's time zone: 86400 gives
// "1970-01-02". A date of 0, which the store uses for a row with no date, gives "1970-01-01".
std::string isoDate(int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

void answerJson(httplib::Response& response, int status, const nlohmann::json& body) {
    response.status = status;
    // Replaced, not thrown: a message may quote a path that is not UTF-8.
    response.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), kJson);
}

// A retryAfter of 0 means no Retry-After header, which matches HttpError's default.
void answerError(httplib::Response& response, int status, const std::string& message, int retryAfter = 0) {
    answerJson(response, status, {{"error", message}});
    if (retryAfter > 0) response.set_header("Retry-After", std::to_string(retryAfter));
}

// The methods each path answers; another method on a known path is a 405.
const char* allowedMethods(const std::string& path) {
    if (path == "/v1/players" || path == "/v1/scores") return "POST, OPTIONS";
    // The board is compared whole and submissions by prefix, since their last segment is the id. A
    // POST to a board of another name therefore gets 404, not 405.
    if (path == kBoardPath || path.rfind(kSubmissionsPath, 0) == 0) return "GET, OPTIONS";
    return nullptr;
}

void requireJson(const httplib::Request& request) {
    const std::string type = request.get_header_value("Content-Type");
    // Parameters are cut off before comparing: "application/json; charset=utf-8" becomes
    // "application/json". Without a semicolon find() gives npos and substr() keeps the whole text.
    const std::string media = type.substr(0, type.find(';'));
    if (media != kJson) throw HttpError(415, "the body must be application/json");
}

// Runs a handler, turning what it throws into the JSON error the client reads.
template <class Handler>
httplib::Server::Handler guarded(Handler handler) {
    // The catch order matters: HttpError is itself a std::exception, so behind the general clause
    // its status would be lost and the client would see a 500.
    return [handler](const httplib::Request& request, httplib::Response& response) {
        try {
            handler(request, response);
        } catch (const HttpError& e) {
            if (e.status() == 401) response.set_header("WWW-Authenticate", "Bearer");
            answerError(response, e.status(), e.what(), e.retryAfter());
        } catch (const RedisUnavailable& e) {
            std::cerr << "corvalin-board: " << e.what() << '\n';
            answerError(response, 503, "the board's store is unavailable; try again shortly",
                        kRedisAwayRetrySeconds);
        } catch (const std::exception& e) {
            // The details go to the log only; the client gets a fixed sentence, so internal
            // messages do not leak into answers.
            std::cerr << "corvalin-board: " << request.method << ' ' << request.path << ": " << e.what()
                      << '\n';
            answerError(response, 500, "the service failed on this request");
        }
    };
}

nlohmann::json rowsJson(const std::vector<BoardRow>& rows) {
    // Made an array explicitly: a default json value is null, and an empty board must read as [].
    nlohmann::json out = nlohmann::json::array();
    for (const BoardRow& r : rows)
        out.push_back({{"rank", r.rank},
                       {"id", r.player},
                       {"name", r.name},
                       {"score", r.score},
                       {"date", isoDate(r.date)}});
    return out;
}

}  // namespace

// Members are initialised in the order the header declares them. options_ has to stay first,
// because the parameter is moved into it and the members after it read options_.
BoardService::BoardService(ServiceOptions options)
    : options_(std::move(options)),
      pool_(options_.redis, kRedisTimeout),
      store_(BoardKeys(options_.prefix)),
      addressLimit_(BoardKeys(options_.prefix), options_.addressLimit, options_.limitWindowSeconds),
      playerLimit_(BoardKeys(options_.prefix), options_.playerLimit, options_.limitWindowSeconds),
      cors_(options_.allowedOrigins),
      http_(std::make_unique<httplib::Server>()) {
    routes();
}

// Defined here, where httplib::Server is a complete type; the header only declares it, and
// unique_ptr cannot delete an incomplete type.
BoardService::~BoardService() = default;

void BoardService::routes() {
    const int threads = options_.threads;
    // The server deletes the queue it gets from this function, hence the bare new. The count is
    // captured by value because the function runs later, once listening starts.
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    // 256 KiB + 4 KiB = 266240 bytes, the 260 KiB named in the 413 message below; change both
    // together.
    http_->set_payload_max_length(BoardRequest::kMaxBodyBytes);
    http_->set_keep_alive_max_count(10000);
    http_->set_read_timeout(10);
    // The headers and the body go out as separate writes: without this, Nagle holds the body for
    // the client's delayed ACK (40 ms a request).
    http_->set_tcp_nodelay(true);

    // The library tries patterns in the order they were added, so these routes must come before
    // the ".*" ones, which would otherwise take their requests.
    http_->Post("/v1/players", guarded([this](const auto& q, auto& s) { createPlayer(q, s); }));
    http_->Post("/v1/scores", guarded([this](const auto& q, auto& s) { submitScore(q, s); }));
    http_->Get(R"(/v1/submissions/([^/]+))",
               guarded([this](const auto& q, auto& s) { submissionState(q, s); }));
    http_->Get(R"(/v1/boards/([^/]+))", guarded([this](const auto& q, auto& s) { board(q, s); }));
    http_->Options(".*",
                   [this](const httplib::Request& q, httplib::Response& s) { cors_.answerPreflight(q, s); });
    const auto otherwise = [](const httplib::Request& q, httplib::Response& s) {
        // Reached when no route above matched: a known path with the wrong method gets 405 and an
        // Allow header, anything else 404.
        if (const char* allowed = allowedMethods(q.path)) {
            s.set_header("Allow", allowed);
            answerError(s, 405, q.method + " is not allowed on " + quoted(q.path) + " (" + allowed + ")");
        } else {
            answerError(s, 404, "no such resource: " + quoted(q.path));
        }
    };
    http_->Get(".*", otherwise);
    http_->Post(".*", otherwise);
    http_->Put(".*", otherwise);
    http_->Patch(".*", otherwise);
    http_->Delete(".*", otherwise);

    // What the library answers by itself (413, 400 for a broken request line, 404) gets the same
    // JSON body as ours.
    http_->set_error_handler([](const httplib::Request&, httplib::Response& s) {
        // The library calls this for our own error answers too. A body already written by
        // answerError() is kept, so its specific message survives.
        if (!s.body.empty()) return;
        const char* message = s.status == 413   ? "the body is larger than 260 KiB"
                              : s.status == 404 ? "no such resource"
                              : s.status == 405 ? "method not allowed"
                                                : "the request is malformed";
        answerError(s, s.status, message);
    });
    // Runs after the handler, so error answers carry the CORS headers as well and a page can read
    // why its call failed.
    http_->set_post_routing_handler(
        [this](const httplib::Request& q, httplib::Response& s) { cors_.addHeaders(q, s); });
}

int BoardService::bind() {
    // Checked before Redis is contacted or a port opened, so a refused host leaves nothing behind.
    ListenAddress::check(options_.host, options_.allowPublic);
    {
        auto redis = pool_.lease();
        // The consumer group exists before the first request can arrive. The inner block ends the
        // lease before the port is bound.
        store_.ensureGroup(*redis);
    }
    if (options_.port == 0) {
        const int port = http_->bind_to_any_port(options_.host);
        if (port <= 0) throw std::runtime_error("cannot listen on " + options_.host);
        return port;
    }
    if (!http_->bind_to_port(options_.host, options_.port))
        throw std::runtime_error("cannot listen on " + options_.host + ":" + std::to_string(options_.port));
    return options_.port;
}

void BoardService::run() {
    // Needs a successful bind() first, and keeps the calling thread until stop() is called from
    // elsewhere.
    http_->listen_after_bind();
}

void BoardService::stop() {
    http_->stop();
}

std::string BoardService::authenticate(RedisConnection& redis, const httplib::Request& request) const {
    // A header without a bearer token throws 401 here, and an unknown token does so below;
    // guarded() adds WWW-Authenticate to both.
    const std::string token = BoardRequest::bearerToken(request.get_header_value("Authorization"));
    std::optional<std::string> player = store_.playerOfToken(redis, token);
    if (!player) throw HttpError(401, "the token is not a player's token");
    return *player;
}

void BoardService::createPlayer(const httplib::Request& request, httplib::Response& response) {
    auto redis = pool_.lease();
    // Counted before the body is looked at, so malformed requests use up the address's allowance
    // too.
    addressLimit_.count(*redis, "addr:" + request.remote_addr);
    requireJson(request);
    const NewPlayerRequest player = BoardRequest::newPlayer(request.body);
    // The plain token exists only here and in the 201 answer. The store gets its hash, so a lost
    // token cannot be read back.
    const std::string token = PlayerToken::generate();
    const std::string id = store_.createPlayer(*redis, player.name, PlayerToken::hash(token), secondsNow());
    answerJson(response, 201, {{"id", id}, {"token", token}, {"name", player.name}});
}

void BoardService::submitScore(const httplib::Request& request, httplib::Response& response) {
    auto redis = pool_.lease();
    // The address is counted before authentication, so attempts with bad tokens count as well. The
    // player's own limit has to wait until the token has given an id.
    addressLimit_.count(*redis, "addr:" + request.remote_addr);
    const std::string player = authenticate(*redis, request);
    playerLimit_.count(*redis, "player:" + player);
    requireJson(request);
    const ScoreSubmission submission = BoardRequest::scoreSubmission(request.body);
    // The result is ignored on purpose: a client that repeats an id after a lost answer gets the
    // same 202 and the same state path, and nothing is queued twice.
    store_.enqueue(*redis, player, submission, secondsNow());
    const std::string state = std::string(kSubmissionsPath) + submission.submission;
    response.set_header("Location", state);
    answerJson(response, 202, {{"state", state}});
}

void BoardService::submissionState(const httplib::Request& request, httplib::Response& response) {
    const std::string id = request.matches[1];
    auto redis = pool_.lease();
    const std::string player = authenticate(*redis, request);
    // Checked before the id becomes part of a Redis key. It is quoted here because it may hold
    // anything; past this line it has only the permitted characters and goes into the message as
    // it is.
    if (!BoardRequest::validSubmissionId(id)) throw HttpError(404, "no submission " + quoted(id));
    const std::optional<SubmissionState> state = store_.submission(*redis, player, id);
    if (!state) throw HttpError(404, "no submission " + id + " of this player");
    nlohmann::json body{{"state", state->state}};
    if (state->state == "rejected") body["reason"] = state->reason;
    answerJson(response, 200, body);
}

void BoardService::board(const httplib::Request& request, httplib::Response& response) {
    // The name and the query are checked before a connection is leased, so a bad request does not
    // occupy one.
    if (request.matches[1] != "best") throw HttpError(404, "no such board: " + quoted(request.matches[1]));
    const BoardQuery query = BoardRequest::boardQuery(request.params);
    auto redis = pool_.lease();
    if (!query.around) {
        answerJson(response, 200, {{"rows", rowsJson(store_.top(*redis, query.top))}});
        return;
    }
    const auto rows = store_.around(*redis, query.player, query.neighbours);
    // An absent player is a 404, while an empty board asked for its top rows is a 200 with an
    // empty list.
    if (!rows) throw HttpError(404, "player " + query.player + " has no score on the board");
    answerJson(response, 200, {{"rows", rowsJson(*rows)}});
}

}  // namespace server
