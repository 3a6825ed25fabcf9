#pragma once

#include "platform/ShareSheet.h"

namespace platform {

// The browser's share sheet (navigator.share), where it has one: phones' browsers do, most
// desktop ones do not. The player closing the sheet is no failure.
class BrowserShareSheet final : public ShareSheet {
public:
    bool share(const std::string& title, const std::string& text) override;
};

}  // namespace platform
