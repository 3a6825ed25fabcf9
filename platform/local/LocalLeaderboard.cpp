/*
 * Keeps score tables as JSON text in a preference store, one key per board, with no copy held in
 * memory. Reading and submitting both start from the stored text through the same parser, so a
 * change made by one call is seen by the next. They differ on text that does not parse: reading
 * logs it and shows an empty board, while submitting has the store keep it aside and starts
 * afresh.
 */
#include "platform/local/LocalLeaderboard.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/PlayerName.h"
#include "platform/Utf8Text.h"

namespace platform {
namespace {

// Why the stored text is not a list of entries, or nothing when it is one (then entries holds it).
std::optional<std::string> parseEntries(const std::string& text,
                                        std::vector<LocalLeaderboard::Entry>& entries) {
    // A stray byte in one name (a board another program wrote) spoils that name, not the board.
    nlohmann::json json = nlohmann::json::parse(Utf8Text::repaired(text), nullptr, false);
    // The parse runs with exceptions off, so broken text comes back as a discarded value instead
    // of a throw.
    if (json.is_discarded()) return "it is not valid JSON";
    if (!json.is_array()) return "it is not a list";
    for (const auto& item : json) {
        if (!item.is_object()) return "an entry is not an object";
        auto player = item.find("player"), score = item.find("score"), date = item.find("ticks");
        // The numbers must be JSON integers: a score written as 12.0 makes the whole board
        // unreadable, not just its row.
        if (player == item.end() || !player->is_string() || score == item.end() ||
            !score->is_number_integer() || date == item.end() || !date->is_number_integer())
            return "an entry lacks its player, score or ticks";
        // Entries read before a bad one stay in the vector, so a caller that gets a reason back
        // must discard what was filled in.
        entries.push_back(
            {PlayerName::clean(player->get_ref<const std::string&>()), score->get<int64_t>(), date->get<int64_t>()});
    }
    return std::nullopt;
}

void sortBestFirst(std::vector<LocalLeaderboard::Entry>& entries) {
    // Scores of 500 at tick 20, 700 at tick 30 and 500 at tick 10 come out as 700, 500 at 10, 500
    // at 20. Rows equal in both keep their stored order.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        if (a.score != b.score) return a.score > b.score;
        return a.ticks < b.ticks;
    });
}

}  // namespace

LocalLeaderboard::LocalLeaderboard(PreferenceStore& store, LogLine log)
    : store_(store), log_(std::move(log)) {}

std::vector<LocalLeaderboard::Entry> LocalLeaderboard::entries(const std::string& board) const {
    std::vector<Entry> entries;
    std::optional<std::string> text = store_.getString(key(board));
    // A board that was never written is simply empty and is not logged.
    if (!text) return entries;
    if (std::optional<std::string> fault = parseEntries(*text, entries)) {
        log_("leaderboard \"" + board + "\" is unreadable (" + *fault + "); showing it empty");
        return {};
    }
    sortBestFirst(entries);
    return entries;
}

void LocalLeaderboard::submit(const std::string& board, const std::string& rawPlayer, int64_t score,
                              int64_t ticks) {
    const std::string player = PlayerName::clean(rawPlayer);
    std::vector<Entry> all;
    if (std::optional<std::string> text = store_.getString(key(board))) {
        if (std::optional<std::string> fault = parseEntries(*text, all)) {
            // Kept whole before a fresh board replaces it.
            store_.keepAside(key(board), *text);
            all.clear();
        }
    }
    // Compared by cleaned name on both sides, since the parser cleans the stored names too; a raw
    // name could miss its own row and add a second one.
    auto mine = std::find_if(all.begin(), all.end(), [&](const Entry& e) { return e.player == player; });
    // Returns before any write. With 500 stored, a report of 500 leaves the earlier date in place,
    // and one of 700 replaces score and date together. After unreadable text the list is empty, so
    // this never skips writing the fresh board.
    if (mine != all.end() && mine->score >= score) return;
    if (mine != all.end())
        *mine = {player, score, ticks};
    else
        all.push_back({player, score, ticks});
    sortBestFirst(all);

    nlohmann::json json = nlohmann::json::array();
    for (const Entry& e : all) json.push_back({{"player", e.player}, {"score", e.score}, {"ticks", e.ticks}});
    store_.setString(key(board), json.dump());
}

}  // namespace platform
