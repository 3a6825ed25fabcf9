#pragma once

#include <memory>

#include "engine/util/Log.h"
#include "platform/LocalClock.h"
#include "platform/LogLine.h"
#include "platform/PreferenceStore.h"
#include "platform/WebStorage.h"

namespace platform {

// The page's preference store: each key is an item of the page's storage under the same name, so
// the profile is the item "gdata". The browser writes an item whole or not at all; a write it
// refuses (a full quota) throws StorageError and the previous value stays. An unreadable value is
// kept aside as its own item, named after the key and the local time
// (gdata.unreadable-20261223-071501, with -1, -2... added rather than overwriting an earlier one).
class WebPreferenceStore final : public PreferenceStore {
public:
    // The clock names the items kept aside (the system's local clock if null).
    explicit WebPreferenceStore(WebStorage& storage, LogLine log = engine::Log::line,
                                std::shared_ptr<const LocalClock> clock = nullptr);

    using PreferenceStore::getString;
    std::optional<std::string> getString(const std::string& key) const override;
    void setString(const std::string& key, const std::string& value) override;
    bool hasKey(const std::string& key) const override;
    // Throws StorageError when the storage refuses the copy.
    void keepAside(const std::string& key, const std::string& unreadableText) override;

private:
    WebStorage& storage_;
    LogLine log_;
    std::shared_ptr<const LocalClock> clock_;
};

}  // namespace platform
