#pragma once

#include <optional>
#include <string>

namespace platform {

// A page's key-value storage (the browser's localStorage): strings under string keys, kept by the
// browser for the page's origin. Its writes can fail: the origin's quota is full, or the player
// turned storage off.
class WebStorage {
public:
    virtual ~WebStorage() = default;

    virtual std::optional<std::string> getItem(const std::string& key) const = 0;
    // Nothing on success; else why the value was not stored (the previous value stays).
    virtual std::optional<std::string> setItem(const std::string& key, const std::string& value) = 0;
};

}  // namespace platform
