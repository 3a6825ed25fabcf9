/*
 * Turns untrusted request text into typed values, or throws an HttpError with the status and
 * message for the client. Bodies go through one JSON parser and then field by field through shared
 * helpers, while query parameters and the authorization header have readers of their own. Nothing
 * is kept between calls. The id checks are also what limits the characters of ids taken from a
 * request.
 */
#include "server/BoardRequest.h"

#include <charconv>
#include <limits>

#include "platform/BoundedJson.h"
#include "platform/PlayerName.h"
#include "server/Base64.h"
#include "server/HttpError.h"
#include "server/PlayerToken.h"

namespace server {
namespace {

// Bodies are flat objects: a little nesting is room enough and bounds the parser's work.
constexpr int kBodyDepth = 4;

// Translates the parser's own exception into a 400, then insists on an object, since the field
// lookups that follow need one.
nlohmann::json parseObject(std::string_view body) {
    nlohmann::json json;
    try {
        json = platform::BoundedJson::parse(body, kBodyDepth);
    } catch (const platform::JsonTextError& e) {
        throw HttpError(400, std::string("the body is not JSON: ") + e.what());
    }
    if (!json.is_object()) throw HttpError(400, "the body must be a JSON object");
    return json;
}

// The result refers into object, which must outlive it.
const nlohmann::json& field(const nlohmann::json& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end()) throw HttpError(400, std::string("\"") + name + "\" is missing");
    return *it;
}

std::string stringField(const nlohmann::json& object, const char* name) {
    const nlohmann::json& value = field(object, name);
    if (!value.is_string()) throw HttpError(400, std::string("\"") + name + "\" must be a string");
    return value.get<std::string>();
}

// The whole text must be one number: "12x" stops early and is refused, as are an empty text, a
// leading space or plus sign, and a value too large for int.
int boundedInt(std::string_view text, const char* name, int lowest, int highest) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < lowest || value > highest)
        throw HttpError(400, std::string(name) + " must be a whole number from " + std::to_string(lowest) +
                                 " to " + std::to_string(highest));
    return value;
}

// Null means absent. A repeated parameter is refused, as picking either value would be a guess.
// The pointer is good only as long as params.
const std::string* param(const std::multimap<std::string, std::string>& params, const char* name) {
    if (params.count(name) > 1) throw HttpError(400, std::string(name) + " is given more than once");
    const auto it = params.find(name);
    return it == params.end() ? nullptr : &it->second;
}

}  // namespace

NewPlayerRequest BoardRequest::newPlayer(std::string_view body) {
    const nlohmann::json json = parseObject(body);
    // The JSON library already turned the text into valid UTF-8 or refused it.
    std::string name = platform::PlayerName::clean(stringField(json, "name"));
    // Checked after cleaning, since a name that was not empty before may have nothing left.
    if (name.empty()) throw HttpError(400, "\"name\" has no printable character");
    return {std::move(name)};
}

ScoreSubmission BoardRequest::scoreSubmission(std::string_view body) {
    const nlohmann::json json = parseObject(body);
    ScoreSubmission out;
    out.submission = stringField(json, "submission");
    if (!validSubmissionId(out.submission))
        throw HttpError(400, "\"submission\" must be 1 to 64 letters, digits, '.', '_' or '-'");
    const nlohmann::json& score = field(json, "score");
    // 1.5 and 1.0 are not integers here and are refused. A number above int64_t's range is held
    // unsigned and turns negative in the conversion, so the first comparison catches it.
    if (!score.is_number_integer() || score.get<int64_t>() < 0 ||
        score.get<int64_t>() > std::numeric_limits<int>::max())
        throw HttpError(400, "\"score\" must be a whole number from 0 to " +
                                 std::to_string(std::numeric_limits<int>::max()));
    out.score = score.get<int>();
    const std::string replay = stringField(json, "replay");
    // The base64 length of the largest replay, compared before any decoding. It rounds up to whole
    // groups: a limit of 10 bytes would allow 16 characters, which can hold 12 bytes, so decode is
    // given the exact limit too.
    if (replay.size() > (kMaxReplayBytes + 2) / 3 * 4)
        throw HttpError(413, "\"replay\" is larger than " + std::to_string(kMaxReplayBytes / 1024) + " KiB");
    std::optional<std::string> bytes = Base64::decode(replay, kMaxReplayBytes);
    if (!bytes) throw HttpError(400, "\"replay\" is not base64");
    if (bytes->empty()) throw HttpError(400, "\"replay\" is empty");
    out.replay = std::move(*bytes);
    return out;
}

BoardQuery BoardRequest::boardQuery(const std::multimap<std::string, std::string>& params) {
    BoardQuery query;
    const std::string* top = param(params, "top");
    const std::string* around = param(params, "around");
    const std::string* n = param(params, "n");
    // The two forms exclude each other, and n has a meaning only beside around. Without any
    // parameter the query keeps its defaults.
    if (top && around) throw HttpError(400, "give either top or around, not both");
    if (n && !around) throw HttpError(400, "n goes with around");
    if (top) query.top = boundedInt(*top, "top", 1, kMaxTop);
    if (around) {
        if (!validPlayerId(*around)) throw HttpError(400, "around must be a player id");
        query.around = true;
        query.player = *around;
        if (n) query.neighbours = boundedInt(*n, "n", 0, kMaxNeighbours);
    }
    return query;
}

std::string BoardRequest::bearerToken(std::string_view header) {
    constexpr std::string_view kScheme = "Bearer ";
    if (header.empty()) throw HttpError(401, "this needs the player's token (Authorization: Bearer <token>)");
    // The length test also refuses a header that ends right after the scheme, with no token behind
    // it.
    if (header.size() <= kScheme.size() || header.substr(0, kScheme.size()) != kScheme)
        throw HttpError(401, "the Authorization header must be \"Bearer <token>\"");
    const std::string_view token = header.substr(kScheme.size());
    if (!PlayerToken::wellFormed(token)) throw HttpError(401, "the token is not a player's token");
    // A copy, so the token does not depend on the header's storage.
    return std::string(token);
}

// Neither a colon nor a blank is allowed, so an id cannot add a part to the colon-separated Redis
// key it goes into.
bool BoardRequest::validSubmissionId(std::string_view id) {
    if (id.empty() || id.size() > kMaxSubmissionIdChars) return false;
    for (char c : id)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
              c == '_' || c == '-'))
            return false;
    return true;
}

bool BoardRequest::validPlayerId(std::string_view id) {
    // Eighteen digits always fit a signed 64-bit integer. Refusing a leading zero leaves each
    // number one spelling, so "7" passes while "07" and "0" do not.
    if (id.empty() || id.size() > 18 || id[0] == '0') return false;
    for (char c : id)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace server
