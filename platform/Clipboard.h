#pragma once
#include <string>

namespace platform {

// The desktop's clipboard.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(const std::string& text) = 0;
};

}  // namespace platform
