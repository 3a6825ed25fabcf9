/*
 * Starts a clipboard write in the page and matches the later answer to its callback by a number.
 * setText files the callback under a new id, the script passes that id back, and answer takes the
 * entry out and calls it. The table is shared by all clipboards, so the destructor removes its own
 * entries.
 */
#include "platform/web/BrowserClipboard.h"

#include <emscripten.h>

#include <iterator>

namespace {

// Answers through corvalin_clipboard_answer once the browser has decided.
EM_JS(void, corvalin_clipboard_write, (const char* text, int id), {
    var value = UTF8ToString(text);
    function byCommand() {
        // The copy command takes the page's current selection, so the field must be in the
        // document and selected; it is transparent and removed straight after.
        var field = document.createElement('textarea');
        field.value = value;
        field.setAttribute("readonly", "");
        field.style.position = 'fixed';
        field.style.opacity = '0';
        document.body.appendChild(field);
        field.select();
        var copied = false;
        try {
            copied = document.execCommand('copy');
        } catch (e) {
            copied = false;
        }
        document.body.removeChild(field);
        _corvalin_clipboard_answer(id, copied ? 1 : 0);
    }
    if (navigator.clipboard && navigator.clipboard.writeText) {
        // A rejected write falls back to the copy command, which then gives the answer.
        navigator.clipboard.writeText(value).then(function () { _corvalin_clipboard_answer(id, 1); }, byCommand);
    } else {
        byCommand();
    }
});

}  // namespace

// The script calls this by its C name; KEEPALIVE stops the linker from dropping it, as no C++ code
// calls it.
extern "C" EMSCRIPTEN_KEEPALIVE void corvalin_clipboard_answer(int id, int copied) {
    platform::BrowserClipboard::answer(id, copied != 0);
}

namespace platform {

int BrowserClipboard::nextId_ = 1;

std::map<int, BrowserClipboard::Waiting>& BrowserClipboard::waiting() {
    static std::map<int, Waiting> all;
    return all;
}

BrowserClipboard::~BrowserClipboard() {
    std::map<int, Waiting>& all = waiting();
    for (auto it = all.begin(); it != all.end();) it = it->second.clipboard == this ? all.erase(it) : std::next(it);
}

void BrowserClipboard::setText(const std::string& text, std::function<void(bool)> done) {
    const int id = nextId_++;
    waiting().emplace(id, Waiting{this, std::move(done)});  // before the write: it may answer at once
    corvalin_clipboard_write(text.c_str(), id);
}

void BrowserClipboard::answer(int id, bool copied) {
    auto found = waiting().find(id);
    if (found == waiting().end()) return;
    // Moved out and erased before the call, so the callback may start another write or destroy the
    // clipboard.
    std::function<void(bool)> done = std::move(found->second.done);
    waiting().erase(found);
    if (done) done(copied);
}

}  // namespace platform
