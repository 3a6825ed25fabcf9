/*
 * Reads the online board's JSON answers into rows, or into a short error text. Both readers take a
 * body of any shape and turn a parse exception into an empty result, so callers need no handler of
 * their own. Dates are the lenient part: one that cannot be read becomes 0 ticks and the row
 * stays, while other bad fields reject the whole answer.
 */
#include "platform/online/BoardRow.h"

#include <cstdio>
#include <exception>

#include "platform/BoundedJson.h"
#include "platform/LocalClock.h"

namespace platform {
namespace {

// The board sends at most 100 rows; more is not an answer of its.
constexpr size_t kMaxBoardRows = 100;

int64_t ticksOfDate(const nlohmann::json& date) {
    if (date.is_number_integer()) {
        const int64_t seconds = date.get<int64_t>();
        constexpr int64_t kMaxSeconds = int64_t(400) * 366 * 86400;  // well inside the ticks' range
        // The limit keeps the multiplication below from overflowing. A time sent in milliseconds,
        // such as 1700000000000, lies beyond it and counts as no date.
        if (seconds < 0 || seconds > kMaxSeconds) return 0;
        return kUnixEpochTicks + seconds * kTicksPerSecond;
    }
    if (!date.is_string()) return 0;
    int year = 0, month = 0, day = 0;
    const std::string text = date.get<std::string>();
    // Reads the first three numbers and ignores what follows, so "2024-05-06T12:00" gives 6 May
    // 2024 without its time. "2024-5-6" has 8 characters and is turned away as too short.
    if (text.size() < 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d", &year, &month, &day) != 3) return 0;
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > 31) return 0;
    return ticksFromCivil(year, month, day);
}

}  // namespace

std::optional<std::vector<BoardRow>> BoardRow::parseRows(const std::string& body) {
    try {
        const nlohmann::json doc = BoundedJson::parse(body, 4);
        const nlohmann::json& rows = doc.at("rows");
        if (!rows.is_array() || rows.size() > kMaxBoardRows) return std::nullopt;
        std::vector<BoardRow> out;
        // A missing field or one of the wrong type throws here and ends in the handler below, so a
        // partly filled list is never returned.
        for (const nlohmann::json& r : rows) {
            BoardRow row;
            row.rank = r.at("rank").get<int64_t>();
            row.id = r.at("id").get<std::string>();
            row.entry.player = r.at("name").get<std::string>();
            row.entry.score = r.at("score").get<int64_t>();
            row.entry.ticks = r.contains("date") ? ticksOfDate(r.at("date")) : 0;
            if (row.rank < 1) return std::nullopt;
            out.push_back(std::move(row));
        }
        return out;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string BoardRow::errorOf(const std::string& body) {
    try {
        const nlohmann::json doc = BoundedJson::parse(body, 4);
        if (doc.is_object() && doc.contains("error") && doc.at("error").is_string())
            return BoundedJson::shortText(doc.at("error").get<std::string>(), 120);
    } catch (const std::exception&) {
    }
    return "";
}

}  // namespace platform
