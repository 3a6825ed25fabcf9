/*
 * Both calls go straight to the page with nothing cached; a read the browser refuses looks like a
 * missing item.
 */
#pragma once

#include "platform/WebStorage.h"

namespace platform {

// The page's window.localStorage.
class BrowserLocalStorage final : public WebStorage {
public:
    std::optional<std::string> getItem(const std::string& key) const override;
    std::optional<std::string> setItem(const std::string& key, const std::string& value) override;
};

}  // namespace platform
