// What the service answers to damaged, unwelcome or too many requests: a JSON error with the right
// status, never a crash; names by the game's rule; CORS; Redis away; loopback only.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "server/Base64.h"
#include "server/ListenAddress.h"
#include "tests/server/BoardTestKit.h"

namespace server::test {
namespace {

// One request and the status it must get. The text in what is printed when the check fails, as the
// cases share the same few lines of code. Only GET, PUT and POST are told apart when sending; any
// other method would go out as POST.
struct BadRequest {
    const char* what;
    const char* method;
    std::string path;
    std::string contentType;
    std::string body;
    bool withToken;
    int status;
};

// A failed ASSERT here leaves only this function, not the calling test. A caller that goes on to
// read the result has no protection from the check made here.
void expectJsonError(const httplib::Result& result, int status, const std::string& what) {
    ASSERT_TRUE(result) << what;
    EXPECT_EQ(result->status, status) << what << ": " << result->body;
    // With exceptions turned off, a body that is not JSON gives a discarded value, which fails the
    // is_object check below instead of ending the test with an exception. That check has to come
    // first, before the value is indexed by name.
    const auto body = nlohmann::json::parse(result->body, nullptr, false);
    ASSERT_TRUE(body.is_object() && body["error"].is_string() && !body["error"].get<std::string>().empty())
        << what << ": " << result->body;
}

// The text is put between the quotes without escaping, so it must hold no quote or backslash.
// Base64 has neither, nor has the damaged "***=".
std::string scoreBody(const std::string& replayBase64) {
    return R"({"submission":"s1","score":10,"replay":")" + replayBase64 + "\"}";
}

TEST(BoardRequestsTest, DamagedBodiesHeadersAndPathsAreAnsweredWithJsonErrors) {
    RunningService service(testServiceOptions());
    httplib::Client client = service.client();
    const TestPlayer ann = registerPlayer(client, "Ann");
    const std::string json = "application/json";
    // This replay matches the score of 10 in scoreBody, so where it is used the rest of the body
    // is in order and the refusal comes from the fault the case names.
    const std::string replay = Base64::encode("score 10");
    // The two size cases reach different limits. 192 KiB and one byte is 196609 bytes, or 262148
    // characters in base64; with the few around them the body stays below 260 KiB (266240), so the
    // replay's own size is what is refused. In the next case the 266240 characters of the replay
    // already fill 260 KiB, and the JSON around them takes the body over it.
    const std::vector<BadRequest> cases = {
        {"no token", "POST", "/v1/scores", json, scoreBody(replay), false, 401},
        {"not JSON", "POST", "/v1/scores", json, "{\"submission\":", true, 400},
        {"not an object", "POST", "/v1/scores", json, "[1,2]", true, 400},
        {"deep nesting", "POST", "/v1/players", json, std::string(10000, '[') + std::string(10000, ']'),
         false, 400},
        {"wrong type", "POST", "/v1/scores", "text/plain", scoreBody(replay), true, 415},
        {"no submission", "POST", "/v1/scores", json, R"({"score":1,"replay":"eA=="})", true, 400},
        {"bad submission id", "POST", "/v1/scores", json, R"({"submission":"a/b","score":1,"replay":"eA=="})",
         true, 400},
        {"negative score", "POST", "/v1/scores", json, R"({"submission":"a","score":-1,"replay":"eA=="})",
         true, 400},
        {"score too big", "POST", "/v1/scores", json,
         R"({"submission":"a","score":9999999999,"replay":"eA=="})", true, 400},
        {"fractional score", "POST", "/v1/scores", json, R"({"submission":"a","score":1.5,"replay":"eA=="})",
         true, 400},
        {"replay not base64", "POST", "/v1/scores", json, scoreBody("***="), true, 400},
        {"empty replay", "POST", "/v1/scores", json, scoreBody(""), true, 400},
        {"replay over 192 KiB", "POST", "/v1/scores", json,
         scoreBody(Base64::encode(std::string(192 * 1024 + 1, 'r'))), true, 413},
        {"body over 260 KiB", "POST", "/v1/scores", json, scoreBody(std::string(260 * 1024, 'A')), true, 413},
        {"no name", "POST", "/v1/players", json, "{}", false, 400},
        {"name not a string", "POST", "/v1/players", json, R"({"name":7})", false, 400},
        {"name only controls", "POST", "/v1/players", json, R"({"name":"\u0001\u0002"})", false, 400},
        {"name not UTF-8", "POST", "/v1/players", json, "{\"name\":\"\xff\xfe\"}", false, 400},
        {"unknown path", "GET", "/v1/nothing", "", "", false, 404},
        {"unknown board", "GET", "/v1/boards/worst", "", "", false, 404},
        {"wrong method", "GET", "/v1/scores", "", "", false, 405},
        {"wrong method with body", "PUT", "/v1/players", json, "{}", false, 405},
        {"top 0", "GET", "/v1/boards/best?top=0", "", "", false, 400},
        {"top 101", "GET", "/v1/boards/best?top=101", "", "", false, 400},
        {"top not a number", "GET", "/v1/boards/best?top=ten", "", "", false, 400},
        {"top twice", "GET", "/v1/boards/best?top=1&top=2", "", "", false, 400},
        {"around not an id", "GET", "/v1/boards/best?around=x1", "", "", false, 400},
        {"n too big", "GET", "/v1/boards/best?around=1&n=51", "", "", false, 400},
        {"submission of nobody", "GET", "/v1/submissions/none", "", "", true, 404},
        {"state without token", "GET", "/v1/submissions/none", "", "", false, 401},
    };
    for (const BadRequest& c : cases) {
        httplib::Headers headers;
        // Ann's token is valid, so in cases that carry it a refusal is about the request and not
        // about who sent it.
        if (c.withToken) headers.emplace("Authorization", "Bearer " + ann.token);
        httplib::Result result = std::string(c.method) == "GET" ? client.Get(c.path.c_str(), headers)
                                 : std::string(c.method) == "PUT"
                                     ? client.Put(c.path.c_str(), headers, c.body, c.contentType.c_str())
                                     : client.Post(c.path.c_str(), headers, c.body, c.contentType.c_str());
        expectJsonError(result, c.status, c.what);
    }
    // Another scheme, a scheme with no token, a token too short, and the scheme in lower case with
    // a short token. The body is a good one each time, so only the header can bring the 401.
    for (const char* header : {"Basic abc", "Bearer", "Bearer short", "bearer 00"}) {
        expectJsonError(
            client.Post("/v1/scores", {{"Authorization", header}}, scoreBody(replay), "application/json"),
            401, header);
    }
}

// Bytes no HTTP client would send, straight on a socket: each answered or closed, and the service
// goes on serving.
TEST(BoardRequestsTest, MalformedRequestsOnTheWireLeaveTheServiceServing) {
    RunningService service(testServiceOptions());
    // Each entry breaks the protocol at a different point: the request line, the length header,
    // the body, the query, the header size, the chunk size or the path. The fourth promises 10
    // bytes of body and sends only 4.
    const std::vector<std::string> wire = {
        "GARBAGE\r\n\r\n",
        "POST /v1/players HTTP/1.1\r\nHost: x\r\nContent-Length: nine\r\n\r\n",
        "POST /v1/players HTTP/1.1\r\nHost: x\r\nContent-Length: 99999999999999999999\r\n\r\n",
        "POST /v1/players HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: "
        "10\r\n\r\n{\"na",
        "GET /v1/boards/best?top=%ZZ HTTP/1.1\r\nHost: x\r\n\r\n",
        "GET /v1/boards/best HTTP/1.1\r\nHost: x\r\nX-Long: " + std::string(20000, 'x') + "\r\n\r\n",
        "POST /v1/scores HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\nContent-Type: "
        "application/json\r\n\r\nzz\r\n",
        std::string("GET /v1/submissions/\xff\x01 HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer ") +
            std::string(64, 'a') + "\r\n\r\n",
    };
    for (const std::string& request : wire) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(service.port()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // MSG_NOSIGNAL makes a write to a connection the service has closed return an error.
        // Without it SIGPIPE would end the whole test program.
        ASSERT_GT(send(fd, request.data(), request.size(), MSG_NOSIGNAL), 0);
        // Closing the sending side tells the service that no more will come. Otherwise it could
        // wait for the missing 6 bytes of the cut-off body, and recv below would wait with it.
        shutdown(fd, SHUT_WR);
        char buffer[4096];
        const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
        // Zero is a closed connection and a negative value a reset one; both are allowed outcomes.
        // Only when bytes do come back must they be the start of an HTTP answer.
        if (got > 0) {
            EXPECT_EQ(std::string(buffer, static_cast<size_t>(got)).substr(0, 5), "HTTP/")
                << request.substr(0, 40);
        }
        close(fd);
    }
    // A fresh connection, since the question is whether the service still takes new clients after
    // the damaged ones.
    httplib::Client client = service.client();
    const auto result = client.Get("/v1/boards/best?top=1");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
}

// A replay at the format's limit is 256 KiB in base64 alone: its body still fits.
TEST(BoardRequestsTest, AReplayAtTheFormatsLimitIsQueued) {
    RunningService service(testServiceOptions());
    httplib::Client client = service.client();
    const TestPlayer ann = registerPlayer(client, "Ann");
    // "score 1" and its newline are 8 bytes, so the spaces bring the replay to exactly 192 * 1024
    // = 196608 bytes. The text judge's score line stays at the front and the filling changes only
    // the size.
    const std::string largest = "score 1\n" + std::string(192 * 1024 - 8, ' ');
    const auto result = submit(client, ann, "largest", 1, largest);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 202) << result->body;
    // One more space makes 196609 bytes, which shows that the limit itself is still allowed and
    // the next byte is not.
    expectJsonError(submit(client, ann, "larger", 1, largest + " "), 413, "one byte over");
}

TEST(BoardRequestsTest, NamesFollowTheGamesRule) {
    RunningService service(testServiceOptions());
    httplib::Client client = service.client();
    // Control characters are dropped from within the name, 40 characters are cut to 32, and
    // letters and signs beyond ASCII are kept as they are.
    const struct {
        std::string sent;
        std::string kept;
    } cases[] = {
        {"Ann\u0007ie\n", "Annie"},
        {std::string(40, 'x'), std::string(32, 'x')},
        {"\u00c5sa \U0001F600", "\u00c5sa \U0001F600"},
    };
    for (const auto& c : cases) {
        // dump writes control characters as JSON escapes. Raw ones inside a string would make the
        // body invalid JSON and test the parser instead of the name rule.
        const auto result =
            client.Post("/v1/players", nlohmann::json{{"name", c.sent}}.dump(), "application/json");
        ASSERT_TRUE(result && result->status == 201);
        EXPECT_EQ(nlohmann::json::parse(result->body)["name"], c.kept);
    }
}

TEST(BoardRequestsTest, OverTheLimitsTheAnswerIs429WithRetryAfter) {
    // The kit's options turn both limits off, so they are set here. The address limit is chosen
    // one above the three POSTs before Ann's refused submission, which lets the player limit of 2
    // be met first.
    ServiceOptions options = testServiceOptions();
    options.addressLimit = 4;
    options.playerLimit = 2;
    options.limitWindowSeconds = 30;
    RunningService service(options);
    httplib::Client client = service.client();
    const TestPlayer ann = registerPlayer(client, "Ann");  // POST 1 of the address
    EXPECT_EQ(submit(client, ann, "a", 1, "score 1")->status, 202);
    EXPECT_EQ(submit(client, ann, "b", 1, "score 1")->status, 202);
    // This is also the address's fourth POST, still within its limit, so the 429 comes from the
    // player limit. Though refused, it counts for the address: registration, a, b and c make 4,
    // and Bob's registration below is the fifth.
    const auto player = submit(client, ann, "c", 1, "score 1");  // the player's third
    expectJsonError(player, 429, "player limit");
    // The wait can be no longer than the window of 30 seconds, and at least 1, as 0 would invite
    // the client to retry at once.
    const int wait = std::stoi(player->get_header_value("Retry-After"));
    EXPECT_GE(wait, 1);
    EXPECT_LE(wait, 30);
    // The address's fifth POST, from any player.
    expectJsonError(client.Post("/v1/players", R"({"name":"Bob"})", "application/json"), 429,
                    "address limit");
    // Reads are not counted.
    EXPECT_EQ(client.Get("/v1/boards/best")->status, 200);
}

TEST(BoardRequestsTest, OnlyListedOriginsMayCallFromABrowser) {
    ServiceOptions options = testServiceOptions();
    options.allowedOrigins = {"http://localhost:8080"};
    RunningService service(options);
    httplib::Client client = service.client();
    const auto allowed = client.Get("/v1/boards/best", {{"Origin", "http://localhost:8080"}});
    EXPECT_EQ(allowed->get_header_value("Access-Control-Allow-Origin"), "http://localhost:8080");
    const auto other = client.Get("/v1/boards/best", {{"Origin", "http://evil.example"}});
    // The request itself is still served; without this header it is the browser that keeps the
    // answer from the page.
    EXPECT_FALSE(other->has_header("Access-Control-Allow-Origin"));

    // A browser sends such an OPTIONS request first, because a POST with an Authorization header
    // or a JSON body is not one it may send to another origin unasked.
    const httplib::Headers preflight{{"Origin", "http://localhost:8080"},
                                     {"Access-Control-Request-Method", "POST"}};
    const auto answer = client.Options("/v1/scores", preflight);
    EXPECT_EQ(answer->status, 204);
    // Exactly one: browsers refuse an answer in which this header appears twice, even with equal
    // values.
    EXPECT_EQ(answer->get_header_value_count("Access-Control-Allow-Origin"), 1u);
    // Authorization has to be listed by name, or the browser would not send the player's token.
    EXPECT_NE(answer->get_header_value("Access-Control-Allow-Headers").find("Authorization"),
              std::string::npos);
    EXPECT_EQ(client.Options("/v1/scores", {{"Origin", "http://evil.example"}})->status, 403);
}

TEST(BoardRequestsTest, WithRedisAwayTheAnswerIs503) {
    // A Redis of the test's own, since killing the suite's would break the other tests that share
    // it.
    auto redis = std::make_unique<PrivateRedis>();
    RunningService service(testServiceOptions(redis->endpoint()));
    httplib::Client client = service.client();
    // Done while Redis is up: the submissions below need a token, and registering is itself one of
    // the requests that must fail later.
    const TestPlayer ann = registerPlayer(client, "Ann");
    redis->killHard();
    // All three requests are sent while the list is being built, before the first check: a read, a
    // submission and a registration.
    for (const auto& result : {client.Get("/v1/boards/best"), submit(client, ann, "a", 1, "score 1"),
                               client.Post("/v1/players", R"({"name":"Bob"})", "application/json")}) {
        expectJsonError(result, 503, "Redis away");
        EXPECT_TRUE(result->has_header("Retry-After"));
    }
    redis->start();
    // The same service object answers again with no restart, and Ann's token still holds, so her
    // registration outlived the kill.
    EXPECT_EQ(submit(client, ann, "a", 1, "score 1")->status, 202);
}

TEST(BoardRequestsTest, ListeningBeyondLoopbackNeedsTheExplicitFlag) {
    for (const char* host : {"127.0.0.1", "127.8.9.1", "::1", "localhost"})
        EXPECT_NO_THROW(ListenAddress::check(host, false)) << host;
    // The first two mean every interface. An empty host and a name other than localhost are
    // refused as well, and with the flag set each of them passes.
    for (const char* host : {"0.0.0.0", "::", "192.168.1.4", "example.org", ""}) {
        EXPECT_THROW(ListenAddress::check(host, false), std::invalid_argument) << host;
        EXPECT_NO_THROW(ListenAddress::check(host, true)) << host;
    }
    ServiceOptions options = testServiceOptions();
    options.host = "0.0.0.0";
    // Building the service with such a host is allowed; the refusal comes from bind, before run
    // could accept a connection.
    BoardService service(options);
    EXPECT_THROW(service.bind(), std::invalid_argument);
}

}  // namespace
}  // namespace server::test
