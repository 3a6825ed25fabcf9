/*
 * Maps preference keys one to one onto items of the page's storage. Reads go to the storage each
 * time, with no cache to keep in step, and a refused write becomes a StorageError carrying the
 * storage's own reason.
 */
#include "platform/WebPreferenceStore.h"

#include <cstdio>

#include "platform/StorageError.h"
#include "platform/SystemLocalClock.h"

namespace platform {

WebPreferenceStore::WebPreferenceStore(WebStorage& storage, LogLine log, std::shared_ptr<const LocalClock> clock)
    : storage_(storage),
      log_(std::move(log)),
      clock_(clock ? std::move(clock) : std::make_shared<SystemLocalClock>()) {}

std::optional<std::string> WebPreferenceStore::getString(const std::string& key) const {
    return storage_.getItem(key);
}

bool WebPreferenceStore::hasKey(const std::string& key) const {
    return storage_.getItem(key).has_value();
}

void WebPreferenceStore::setString(const std::string& key, const std::string& value) {
    // An unchanged value is not written again, so saving it cannot fail on a full quota. A missing
    // key differs from every value, even an empty one, so a first empty value is still stored.
    if (storage_.getItem(key) == value) return;
    if (auto refused = storage_.setItem(key, value))
        throw StorageError("cannot save \"" + key + "\" in the browser's storage: " + *refused);
}

void WebPreferenceStore::keepAside(const std::string& key, const std::string& unreadableText) {
    const std::string stem = key + ".unreadable-" + fileTimeStamp(clock_->nowTicks());
    // Tries the bare stem first, then "-1" up to "-99999", and throws if all are taken. The
    // original item under key is left as it is.
    for (int n = 0; n < 100000; ++n) {
        const std::string name = n == 0 ? stem : stem + '-' + std::to_string(n);
        if (storage_.getItem(name)) continue;  // an earlier copy is never overwritten
        if (auto refused = storage_.setItem(name, unreadableText))
            throw StorageError("cannot keep the unreadable \"" + key + "\" aside in the browser's storage: " +
                               *refused);
        log_("kept the unreadable profile data under \"" + key + "\" aside as \"" + name + "\" in the browser's storage");
        return;
    }
    throw StorageError("cannot keep \"" + key + "\" aside: every name for " + stem + " is taken");
}

}  // namespace platform
