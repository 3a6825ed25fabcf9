/*
 * Runs one of four request parsers on raw bytes and checks whatever it accepts against the
 * validators and limits of BoardRequest. A refusal arrives as an HttpError thrown through
 * checkRequest, and boardRequestFault decides whether its status and message are acceptable;
 * fuzzBoardRequest turns a fault into an abort.
 */
#include "tests/fuzz/BoardRequestFuzz.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <string_view>

#include "platform/PlayerName.h"
#include "platform/Utf8Text.h"
#include "server/BoardRequest.h"
#include "server/HttpError.h"

namespace {

// Does no percent-decoding and keeps repeated keys. A piece without '=' becomes a key with an
// empty value: "a=1&&b" gives a=1, an empty key and b, both with empty values.
std::multimap<std::string, std::string> queryParams(std::string_view text) {
    std::multimap<std::string, std::string> params;
    while (!text.empty()) {
        const size_t end = text.find('&');
        const std::string_view pair = text.substr(0, end);
        const size_t equals = pair.find('=');
        params.emplace(std::string(pair.substr(0, equals)),
                       equals == std::string_view::npos ? "" : std::string(pair.substr(equals + 1)));
        // Needed to end the loop: npos + 1 wraps to 0, so the last pair would be read again for
        // ever.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return params;
}

std::string checkRequest(uint8_t parser, std::string_view input) {
    using server::BoardRequest;
    // The remainder lets any first byte pick a parser; 7 gives 3, the query string.
    switch (parser % 4) {
        case 0: {
            // Cleaning or repairing an already accepted name must change nothing.
            const std::string name = BoardRequest::newPlayer(input).name;
            if (name.empty() || platform::PlayerName::clean(name) != name ||
                platform::Utf8Text::repaired(name) != name)
                return "a name kept against the rule";
            return "";
        }
        case 1: {
            const server::ScoreSubmission s = BoardRequest::scoreSubmission(input);
            if (!BoardRequest::validSubmissionId(s.submission)) return "an invalid submission id kept";
            if (s.score < 0) return "a negative score kept";
            if (s.replay.empty() || s.replay.size() > BoardRequest::kMaxReplayBytes)
                return "a replay out of its limit kept";
            return "";
        }
        case 2: {
            const std::string token = BoardRequest::bearerToken(input);
            if (token.size() != 64) return "a token of the wrong shape kept";
            return "";
        }
        default: {
            const server::BoardQuery q = BoardRequest::boardQuery(queryParams(input));
            // The range of top counts only when the query is not an around one, which has its own
            // limits below.
            if (!q.around && (q.top < 1 || q.top > BoardRequest::kMaxTop)) return "a top out of range kept";
            if (q.around && (!BoardRequest::validPlayerId(q.player) || q.neighbours < 0 ||
                             q.neighbours > BoardRequest::kMaxNeighbours))
                return "an around query out of range kept";
            return "";
        }
    }
}

}  // namespace

std::string boardRequestFault(const uint8_t* data, size_t size) {
    // Without a first byte there is no parser to pick, and size - 1 would wrap.
    if (size == 0) return "";
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        return checkRequest(data[0], input);
    } catch (const server::HttpError& e) {
        // Other statuses, a 500 for instance, count as faults even though the parser threw its own
        // error type.
        if (e.status() != 400 && e.status() != 401 && e.status() != 413)
            return "a parser answered " + std::to_string(e.status());
        if (std::string_view(e.what()).empty()) return "an error without a message";
        return "";
    } catch (const std::exception& e) {
        return std::string("an exception: ") + e.what();
    }
}

int fuzzBoardRequest(const uint8_t* data, size_t size) {
    const std::string fault = boardRequestFault(data, size);
    if (fault.empty()) return 0;
    std::fprintf(stderr, "board request: %s\n", fault.c_str());
    std::abort();
}
