#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/util/Log.h"
#include "platform/AndroidBridge.h"
#include "platform/LogLine.h"

namespace platform {

class Clipboard;
class ShareSheet;

// The little of the phone's framework that the game reaches, on the desktop and the page: the Intent class
// with its action and extra keys, and the game's activity, whose startActivity carries out a
// send intent by putting its text on the clipboard, with a short note on screen once the
// clipboard has taken it (or one that it has not), and logging subject, title and text. Without a clipboard (headless) it only logs. Anything else the
// framework would not have either: one log line, and nothing comes back. Where the system has a
// share sheet (the page's browser) the text goes to the sheet instead, without the note.
class LocalAndroidBridge final : public AndroidBridge {
public:
    static constexpr const char* kIntentClass = "android.content.Intent";
    static constexpr const char* kActionSend = "android.intent.action.SEND";
    static constexpr const char* kExtraSubject = "android.intent.extra.SUBJECT";
    static constexpr const char* kExtraTitle = "android.intent.extra.TITLE";
    static constexpr const char* kExtraText = "android.intent.extra.TEXT";
    static constexpr const char* kCopiedNote = "Copied";
    static constexpr const char* kCopyFailedNote = "Could not copy";

    // clipboard and showNote may be null (headless).
    explicit LocalAndroidBridge(Clipboard* clipboard = nullptr,
                                std::function<void(const std::string& note)> showNote = nullptr,
                                LogLine log = engine::Log::line);

    BridgeObject findClass(const std::string& className) override;
    BridgeObject newObject(const std::string& className, const std::vector<BridgeValue>& args) override;
    BridgeValue getStatic(BridgeObject classObject, const std::string& field) override;
    BridgeValue call(BridgeObject target, const std::string& method,
                     const std::vector<BridgeValue>& args) override;

    void setShareSheet(ShareSheet* sheet) { shareSheet_ = sheet; }

    // The objects alive on the bridge (classes, intents, the activity), for tests.
    size_t objectCount() const { return objects_.size(); }

private:
    enum class Kind { Class, Intent, Activity };
    struct Object {
        Kind kind;
        std::string className;
        std::string action;
        std::string type;
        std::map<std::string, std::string> extras;
    };

    BridgeObject add(Object object);
    Object* find(BridgeObject handle);
    BridgeValue callIntent(BridgeObject self, Object& intent, const std::string& method,
                           const std::vector<BridgeValue>& args);
    BridgeValue callActivity(Object& activity, const std::string& method,
                             const std::vector<BridgeValue>& args);
    void startSend(const Object& intent);
    BridgeValue fail(const std::string& what);

    Clipboard* clipboard_;
    ShareSheet* shareSheet_ = nullptr;
    std::function<void(const std::string&)> showNote_;
    LogLine log_;
    std::map<uint64_t, Object> objects_;
    uint64_t nextId_ = 1;
    BridgeObject activity_;
};

}  // namespace platform
