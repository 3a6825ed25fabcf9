#include "platform/web/BrowserClipboard.h"

#include <emscripten.h>

namespace {

EM_JS(void, corvalin_clipboard_write, (const char* text), {
    var value = UTF8ToString(text);
    function byCommand() {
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
        if (!copied) console.log('clipboard: the browser refused the text');
    }
    if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(value).catch(byCommand);
    } else {
        byCommand();
    }
});

}  // namespace

namespace platform {

void BrowserClipboard::setText(const std::string& text) {
    corvalin_clipboard_write(text.c_str());
}

}  // namespace platform
