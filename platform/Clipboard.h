#pragma once
#include <functional>
#include <string>

namespace platform {

// The system's clipboard (the desktop's, the browser's).
class Clipboard {
public:
    virtual ~Clipboard() = default;
    // `done` learns whether the text got there: at once, or once a browser has decided.
    virtual void setText(const std::string& text, std::function<void(bool copied)> done) = 0;
};

}  // namespace platform
