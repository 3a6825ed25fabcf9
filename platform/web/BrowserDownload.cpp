/*
 * Hands bytes from C++ memory to the browser as a file download, through a script function that
 * reports 1 or 0 and a method that turns this into a bool.
 */
#include "platform/web/BrowserDownload.h"

#include <emscripten.h>

namespace {

EM_JS(int, corvalin_download_bytes, (const char* name, const char* data, int size, const char* type), {
    try {
        // A copy: the page's memory may move as it grows, and the download reads the blob later.
        var blob = new Blob([HEAPU8.slice(data, data + size)], {type: UTF8ToString(type)});
        var url = URL.createObjectURL(blob);
        var link = document.createElement('a');
        link.href = url;
        link.download = UTF8ToString(name);
        // The link is in the document only for the click.
        document.body.appendChild(link);
        link.click();
        document.body.removeChild(link);
        // Revoked late, since the browser may still be reading the blob after click() returns;
        // without it the blob would stay in memory as long as the page.
        setTimeout(function () { URL.revokeObjectURL(url); }, 10000);
        // Means the click went through without an exception, not that the file was saved: the
        // browser reports nothing back here.
        return 1;
    } catch (e) {
        console.warn('download: cannot hand over ' + UTF8ToString(name) + ': ' + e);
        return 0;
    }
});

}  // namespace

namespace platform {

bool BrowserDownload::download(const std::string& fileName, std::string_view bytes, const std::string& mimeType) {
    return corvalin_download_bytes(fileName.c_str(), bytes.data(), int(bytes.size()), mimeType.c_str()) == 1;
}

}  // namespace platform
