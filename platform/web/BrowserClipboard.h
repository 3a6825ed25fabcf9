#pragma once
#include <functional>
#include <map>
#include <string>

#include "platform/Clipboard.h"

namespace platform {

// The browser's clipboard: navigator.clipboard where the page may write it, else the older
// copy command on a hidden text field. The browser answers later; the answer is handed on then.
class BrowserClipboard final : public Clipboard {
public:
    BrowserClipboard() = default;
    ~BrowserClipboard() override;
    BrowserClipboard(const BrowserClipboard&) = delete;
    BrowserClipboard& operator=(const BrowserClipboard&) = delete;

    void setText(const std::string& text, std::function<void(bool copied)> done) override;
    // The page's answer to write `id`; an answer for a clipboard that has gone is dropped.
    static void answer(int id, bool copied);

private:
    struct Waiting {
        const BrowserClipboard* clipboard;
        std::function<void(bool)> done;
    };
    static std::map<int, Waiting>& waiting();
    static int nextId_;
};

}  // namespace platform
