/*
 * Forwards the duration to a JavaScript function that tests for navigator.vibrate on each call.
 */
#include "app/web/BrowserVibration.h"

#include <emscripten.h>

namespace {

EM_JS(void, corvalin_vibrate, (int milliseconds), {
    if (typeof navigator.vibrate === 'function') navigator.vibrate(milliseconds);
});

}  // namespace

void BrowserVibration::vibrate(int milliseconds) { corvalin_vibrate(milliseconds); }
