/*
 * Asks the browser to open its share sheet. The result says only that the request was made, as the
 * outcome comes later.
 */
#include "platform/web/BrowserShareSheet.h"

#include <emscripten.h>

namespace {

EM_JS(int, corvalin_share, (const char* title, const char* text), {
    if (typeof navigator.share !== 'function') return 0;
    var data = {title: UTF8ToString(title), text: UTF8ToString(text)};
    if (typeof navigator.canShare === 'function' && !navigator.canShare(data)) return 0;
    navigator.share(data).catch(function (e) {
        // AbortError means the sheet was dismissed. Other refusals go to the console, since share
        // has already returned true.
        if (e && e.name !== 'AbortError') console.log('share: the browser refused it (' + e.name + ')');
    });
    return 1;
});

}  // namespace

namespace platform {

bool BrowserShareSheet::share(const std::string& title, const std::string& text) {
    return corvalin_share(title.c_str(), text.c_str()) != 0;
}

}  // namespace platform
