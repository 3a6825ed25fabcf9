#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/util/Log.h"
#include "platform/LogLine.h"
#include "platform/PreferenceStore.h"

namespace platform {

// The score reports the board has not taken yet, kept in a store under one key (on the desktop a
// file of the profile folder, on the page its storage), so that a report made offline is sent
// after a restart too, under the same submission id: the board then takes it once at most.
class ReportQueue {
public:
    struct Report {
        std::string submission;  // the id the board knows it by
        int64_t score = 0;
        std::string replay;  // base64, as sent

        friend bool operator==(const Report&, const Report&) = default;
    };

    ReportQueue(PreferenceStore& store, std::string key, LogLine log = engine::Log::line);

    // What the store holds; an unreadable record is kept aside, logged, and the queue starts empty.
    void load();
    // Adds the report and writes the queue; false (logged) when the store refused it: the report
    // is then kept for this run only.
    bool add(Report report);
    void remove(const std::string& submission);
    const std::vector<Report>& reports() const { return reports_; }
    bool empty() const { return reports_.empty(); }

private:
    bool save();

    PreferenceStore* store_;
    std::string key_;
    LogLine log_;
    std::vector<Report> reports_;
};

}  // namespace platform
