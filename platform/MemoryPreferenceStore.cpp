/*
 * Preferences live in a map and set-aside texts in a list, both open for a test to fill or inspect
 * directly.
 */
#include "platform/MemoryPreferenceStore.h"

namespace platform {

std::optional<std::string> MemoryPreferenceStore::getString(const std::string& key) const {
    auto it = values.find(key);
    // A stored empty string still counts as a value; only a missing key gives nothing.
    if (it == values.end()) return std::nullopt;
    return it->second;
}

void MemoryPreferenceStore::setString(const std::string& key, const std::string& value) {
    values[key] = value;
}

bool MemoryPreferenceStore::hasKey(const std::string& key) const {
    return values.contains(key);
}

void MemoryPreferenceStore::keepAside(const std::string& key, const std::string& unreadableText) {
    keptAside.push_back({key, unreadableText});
}

}  // namespace platform
