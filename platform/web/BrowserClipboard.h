#pragma once

#include "platform/Clipboard.h"

namespace platform {

// The browser's clipboard: navigator.clipboard where the page may write it, else the older
// copy command on a hidden text field. A refusal is logged in one line by the page.
class BrowserClipboard final : public Clipboard {
public:
    void setText(const std::string& text) override;
};

}  // namespace platform
