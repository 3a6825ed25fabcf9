#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/PreferenceStore.h"

namespace platform {

// A preference store held in memory only, for tests.
class MemoryPreferenceStore final : public PreferenceStore {
public:
    struct KeptAside {
        std::string key;
        std::string text;
        friend bool operator==(const KeptAside&, const KeptAside&) = default;
    };

    using PreferenceStore::getString;
    std::optional<std::string> getString(const std::string& key) const override;
    void setString(const std::string& key, const std::string& value) override;
    bool hasKey(const std::string& key) const override;
    // Records the text in keptAside, oldest first.
    void keepAside(const std::string& key, const std::string& unreadableText) override;

    std::map<std::string, std::string> values;
    std::vector<KeptAside> keptAside;
};

}  // namespace platform
