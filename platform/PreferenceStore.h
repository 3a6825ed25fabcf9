#pragma once

#include <optional>
#include <string>

namespace platform {

// The player's preferences: strings stored under string keys, kept across runs.
// Used from the game thread only.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    // The value stored under the key, if any.
    virtual std::optional<std::string> getString(const std::string& key) const = 0;
    // The value stored under the key, or defaultValue when there is none.
    std::string getString(const std::string& key, const std::string& defaultValue) const {
        return getString(key).value_or(defaultValue);
    }

    // Stores the value under the key. A durable store has it on the device's storage on return,
    // and leaves the previous content whole if it throws.
    virtual void setString(const std::string& key, const std::string& value) = 0;

    virtual bool hasKey(const std::string& key) const = 0;

    // Keeps a stored text that the game could not read as it stands (unreadable, or repaired), so
    // that it is not lost when the game writes a fresh value under the key: a durable store saves it beside the store, in a file named after
    // the key and the local time (gdata.unreadable-20261223-071501.json, with -1, -2... added rather
    // than overwriting an earlier one), and logs one line saying where. The key's value is left as it is.
    virtual void keepAside(const std::string& key, const std::string& unreadableText) = 0;
};

}  // namespace platform
