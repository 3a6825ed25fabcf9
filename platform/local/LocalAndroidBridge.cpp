/*
 * Imitates the few framework calls needed to share a text, using a table of objects addressed by
 * numeric handles. The usual path is findClass and getStatic for the constants and the activity,
 * newObject for an intent, call to fill it in, then startActivity on the activity. That last call
 * sends the text to the share sheet or the clipboard and removes the intent from the table.
 * Requests outside this small set end in fail(), which logs a line and returns an empty value.
 */
#include "platform/local/LocalAndroidBridge.h"

#include "platform/Clipboard.h"
#include "platform/ShareSheet.h"

namespace platform {
namespace {

// Null covers both a missing argument and one of another type, so callers need a single test.
const std::string* stringArg(const std::vector<BridgeValue>& args, size_t i) {
    return i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
}

}  // namespace

LocalAndroidBridge::LocalAndroidBridge(Clipboard* clipboard,
                                       std::function<void(const std::string&)> showNote, LogLine log)
    : clipboard_(clipboard), showNote_(std::move(showNote)), log_(std::move(log)) {
    activity_ = add({Kind::Activity, kGameActivityClass, {}, {}, {}});
}

BridgeObject LocalAndroidBridge::add(Object object) {
    // Numbers are not reused, so a handle kept after its intent was started finds nothing instead
    // of some newer object.
    BridgeObject handle{nextId_++};
    objects_.emplace(handle.id, std::move(object));
    return handle;
}

// The pointer leads into the map: adding objects leaves it valid, erasing that object does not.
LocalAndroidBridge::Object* LocalAndroidBridge::find(BridgeObject handle) {
    auto it = objects_.find(handle.id);
    return it == objects_.end() ? nullptr : &it->second;
}

BridgeValue LocalAndroidBridge::fail(const std::string& what) {
    log_("android bridge: " + what);
    return {};
}

BridgeObject LocalAndroidBridge::findClass(const std::string& className) {
    if (className != kIntentClass && className != kGameActivityClass) {
        fail("no class " + className);
        return {};
    }
    // One class object per name, as the framework's are.
    for (const auto& [id, object] : objects_)
        if (object.kind == Kind::Class && object.className == className) return BridgeObject{id};
    return add({Kind::Class, className, {}, {}, {}});
}

BridgeObject LocalAndroidBridge::newObject(const std::string& className,
                                           const std::vector<BridgeValue>& args) {
    if (className != kIntentClass) {
        fail("cannot create an object of class " + className);
        return {};
    }
    // Only the constructor without arguments exists; the action has to be given afterwards through
    // setAction.
    if (!args.empty()) {
        fail("no constructor of " + className + " with " + std::to_string(args.size()) + " arguments here");
        return {};
    }
    return add({Kind::Intent, className, {}, {}, {}});
}

BridgeValue LocalAndroidBridge::getStatic(BridgeObject classObject, const std::string& field) {
    Object* cls = find(classObject);
    if (!cls || cls->kind != Kind::Class)
        return fail("static field " + field + " read from something not a class");
    if (cls->className == kIntentClass) {
        // Maps field names to the framework's strings: ACTION_SEND yields
        // "android.intent.action.SEND", which the game passes to setAction and callActivity later
        // compares.
        static const std::map<std::string, std::string> fields = {{"ACTION_SEND", kActionSend},
                                                                  {"EXTRA_SUBJECT", kExtraSubject},
                                                                  {"EXTRA_TITLE", kExtraTitle},
                                                                  {"EXTRA_TEXT", kExtraText}};
        auto it = fields.find(field);
        if (it != fields.end()) return it->second;
    } else if (cls->className == kGameActivityClass && field == "currentActivity") {
        return activity_;
    }
    return fail("no static field " + field + " in class " + cls->className);
}

BridgeValue LocalAndroidBridge::call(BridgeObject target, const std::string& method,
                                     const std::vector<BridgeValue>& args) {
    Object* self = find(target);
    // An intent that has already been started also lands here, since its handle no longer finds an
    // object.
    if (!self) return fail("method " + method + " called on null");
    if (self->kind == Kind::Intent) return callIntent(target, *self, method, args);
    if (self->kind == Kind::Activity) return callActivity(*self, method, args);
    return fail("no method " + method + " in class " + self->className);
}

BridgeValue LocalAndroidBridge::callIntent(BridgeObject self, Object& intent, const std::string& method,
                                           const std::vector<BridgeValue>& args) {
    const std::string* first = stringArg(args, 0);
    const std::string* second = stringArg(args, 1);
    // Name, argument count and types must all match, much as Java picks an overload. putExtra with
    // a single string therefore falls through to the failure and changes nothing.
    if (method == "setAction" && args.size() == 1 && first) {
        intent.action = *first;
    } else if (method == "setType" && args.size() == 1 && first) {
        intent.type = *first;
    } else if (method == "putExtra" && args.size() == 2 && first && second) {
        intent.extras[*first] = *second;
    } else {
        return fail("no method " + method + " of " + intent.className + " taking these arguments");
    }
    return self;  // the framework's setters give back the intent
}

BridgeValue LocalAndroidBridge::callActivity(Object& activity, const std::string& method,
                                             const std::vector<BridgeValue>& args) {
    const BridgeObject* arg = args.size() == 1 ? std::get_if<BridgeObject>(&args[0]) : nullptr;
    Object* intent = arg ? find(*arg) : nullptr;
    if (method != "startActivity" || !intent || intent->kind != Kind::Intent)
        return fail("no method " + method + " of " + activity.className + " taking these arguments");
    // A refused start leaves the intent in the table, so the caller can set another action and try
    // again with the same handle.
    if (intent->action != kActionSend)
        return fail("no activity handles the action \"" + intent->action + "\"");
    // Has to precede the erase, because the intent is a reference into the table.
    startSend(*intent);
    objects_.erase(arg->id);  // handed over: the intent is done with
    return {};
}

// Logs first, whatever happens next. The sheet is tried before the clipboard, and a sheet that
// returns false falls back to the clipboard. Only the title and text go to the sheet, and only the
// text to the clipboard; the subject is just logged.
void LocalAndroidBridge::startSend(const Object& intent) {
    auto extra = [&](const char* key) {
        // An extra that was not set reads as an empty string, so a send intent without a title or
        // subject still goes through.
        auto it = intent.extras.find(key);
        return it == intent.extras.end() ? std::string() : it->second;
    };
    const std::string text = extra(kExtraText);
    log_("share: subject \"" + extra(kExtraSubject) + "\" title \"" + extra(kExtraTitle) + "\" text \"" +
         text + "\"");
    if (shareSheet_ && shareSheet_->share(extra(kExtraTitle), text)) return;
    if (!clipboard_) return;
    // Copies, not this bridge: a browser may answer later.
    clipboard_->setText(text, [note = showNote_, log = log_](bool copied) {
        if (!copied && log) log("share: the clipboard refused the text");
        if (note) note(copied ? kCopiedNote : kCopyFailedNote);
    });
}

}  // namespace platform
