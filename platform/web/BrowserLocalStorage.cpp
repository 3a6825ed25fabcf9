#include "platform/web/BrowserLocalStorage.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace {

// A copy of the item on the heap (the caller frees it), or null when there is none or storage is off.
EM_JS(char*, corvalin_storage_get, (const char* key), {
    var value = null;
    try {
        value = window.localStorage.getItem(UTF8ToString(key));
    } catch (e) {
        value = null;
    }
    if (value === null) return 0;
    var size = lengthBytesUTF8(value) + 1;
    var copy = _malloc(size);
    stringToUTF8(value, copy, size);
    return copy;
});

// Null when stored; else why not, on the heap (the caller frees it).
EM_JS(char*, corvalin_storage_set, (const char* key, const char* value), {
    var why = null;
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    } catch (e) {
        var full = e && (e.name === 'QuotaExceededError' || e.code === 22 || e.code === 1014);
        why = full ? 'the storage is full' : ('the browser refused it (' + (e && e.name ? e.name : e) + ')');
    }
    if (why === null) return 0;
    var size = lengthBytesUTF8(why) + 1;
    var copy = _malloc(size);
    stringToUTF8(why, copy, size);
    return copy;
});

std::optional<std::string> takeString(char* text) {
    if (!text) return std::nullopt;
    std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
    return std::string(owned.get());
}

}  // namespace

namespace platform {

std::optional<std::string> BrowserLocalStorage::getItem(const std::string& key) const {
    return takeString(corvalin_storage_get(key.c_str()));
}

std::optional<std::string> BrowserLocalStorage::setItem(const std::string& key, const std::string& value) {
    return takeString(corvalin_storage_set(key.c_str(), value.c_str()));
}

}  // namespace platform
