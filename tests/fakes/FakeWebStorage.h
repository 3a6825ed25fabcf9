#pragma once
#include <map>
#include <optional>
#include <string>

#include "platform/WebStorage.h"

namespace platform::test {

// A page's storage in memory with a quota on the characters of its keys and values, as browsers
// count them; a write over the quota is refused and the old value stays.
class FakeWebStorage final : public WebStorage {
public:
    explicit FakeWebStorage(size_t quota = 1 << 20) : quota_(quota) {}

    std::optional<std::string> getItem(const std::string& key) const override {
        auto it = items.find(key);
        if (it == items.end()) return std::nullopt;
        return it->second;
    }
    std::optional<std::string> setItem(const std::string& key, const std::string& value) override {
        size_t used = key.size() + value.size();
        for (const auto& [k, v] : items)
            if (k != key) used += k.size() + v.size();
        if (used > quota_) return "the storage is full";
        items[key] = value;
        return std::nullopt;
    }

    std::map<std::string, std::string> items;

private:
    size_t quota_;
};

}  // namespace platform::test
