/*
 * Builds an Android send intent step by step through the bridge and starts it on the activity the
 * game runs in. The bridge is static and shared by every caller; while it is null a share only
 * writes a log line.
 */
#include "game/social/Share.h"

#include "engine/util/Log.h"
#include "platform/AndroidBridge.h"

platform::AndroidBridge* Share::bridge = nullptr;

namespace {
constexpr const char* kIntentClass = "android.content.Intent";
}

void Share::shareImage(const std::string& subject, const std::string& title, const std::string& message,
                       const std::string& /*imagePath*/) {
    if (!bridge) {
        engine::Log::line("share: no Android bridge on this platform");
        return;
    }
    platform::AndroidBridge& b = *bridge;
    // The results of setAction, setType and putExtra are the intent itself: not needed.
    platform::BridgeObject intentClass = b.findClass(kIntentClass);
    platform::BridgeObject intent = b.newObject(kIntentClass, {});
    b.call(intent, "setAction", {b.getStatic(intentClass, "ACTION_SEND")});
    b.call(intent, "setType", {std::string("image/png")});
    b.call(intent, "putExtra", {b.getStatic(intentClass, "EXTRA_SUBJECT"), subject});
    b.call(intent, "putExtra", {b.getStatic(intentClass, "EXTRA_TITLE"), title});
    b.call(intent, "putExtra", {b.getStatic(intentClass, "EXTRA_TEXT"), message});
    // startActivity has to be called on a live activity, which the game's activity class keeps in
    // a static field.
    platform::BridgeValue activity =
        b.getStatic(b.findClass(platform::AndroidBridge::kGameActivityClass), "currentActivity");
    // A value that holds no object gives null here, and the call then goes to an empty
    // BridgeObject.
    const auto* current = std::get_if<platform::BridgeObject>(&activity);
    b.call(current ? *current : platform::BridgeObject{}, "startActivity", {intent});
}

// Clears the static bridge, so shares asked for after this only log.
void Share::onDestroy() {
    bridge = nullptr;
}
