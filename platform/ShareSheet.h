#pragma once
#include <string>

namespace platform {

// A system share sheet (a browser's navigator.share): the player picks where the text goes.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    // False when this system has no sheet; the caller then falls back to the clipboard.
    virtual bool share(const std::string& title, const std::string& text) = 0;
};

}  // namespace platform
