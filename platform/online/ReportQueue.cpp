/*
 * Keeps the unsent reports in memory and mirrors the whole list, as one JSON record, to the store.
 * load replaces the list from that record; add and remove change the list first and rewrite the
 * record afterwards, so a refused write leaves memory ahead of the store until a later save
 * succeeds.
 */
#include "platform/online/ReportQueue.h"

#include <algorithm>
#include <exception>

#include "platform/BoundedJson.h"
#include "platform/StorageError.h"

namespace platform {

ReportQueue::ReportQueue(PreferenceStore& store, std::string key, LogLine log)
    : store_(&store), key_(std::move(key)), log_(std::move(log)) {}

void ReportQueue::load() {
    reports_.clear();
    const std::optional<std::string> text = store_->getString(key_);
    if (!text) return;
    try {
        const nlohmann::json doc = BoundedJson::parse(*text, 4);
        // Read into a separate list first: a missing or wrongly typed field in one report throws,
        // and then the whole record is refused rather than half of it queued.
        std::vector<Report> read;
        for (const nlohmann::json& r : doc.at("reports"))
            read.push_back({r.at("submission").get<std::string>(), r.at("score").get<int64_t>(),
                            r.at("replay").get<std::string>()});
        reports_ = std::move(read);
    } catch (const std::exception& e) {
        log_("board: the queued reports are unreadable (" + BoundedJson::shortText(e.what(), 80) +
             "); kept aside, none will be sent");
        // The next save writes over this same key, so the old text has to be put aside before
        // that.
        try {
            store_->keepAside(key_, *text);
        } catch (const StorageError& kept) {
            log_(std::string("board: cannot keep the unreadable reports aside: ") + kept.what());
        }
    }
}

bool ReportQueue::add(Report report) {
    reports_.push_back(std::move(report));
    return save();
}

void ReportQueue::remove(const std::string& submission) {
    const auto before = reports_.size();
    std::erase_if(reports_, [&](const Report& r) { return r.submission == submission; });
    // An id that is not in the queue changes nothing, so the store is not written.
    if (reports_.size() != before) save();
}

bool ReportQueue::save() {
    nlohmann::json list = nlohmann::json::array();
    for (const Report& r : reports_)
        list.push_back({{"submission", r.submission}, {"score", r.score}, {"replay", r.replay}});
    try {
        store_->setString(key_, nlohmann::json{{"reports", list}}.dump());
        return true;
    } catch (const StorageError& e) {
        log_(std::string("board: cannot keep the queued reports: ") + e.what());
        return false;
    }
}

}  // namespace platform
