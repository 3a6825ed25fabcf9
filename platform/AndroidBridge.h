#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// A framework object (or class) held across the bridge; id 0 is null.
struct BridgeObject {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const BridgeObject&, const BridgeObject&) = default;
};

// What crosses the bridge: nothing (void, null), a string, or an object.
using BridgeValue = std::variant<std::monostate, std::string, BridgeObject>;

// The phone's framework reached by class, field and method name, as its own code would do it.
// A class, field or method that does not exist is the bridge's to report (one log line); the
// operation then gives back nothing and the game goes on. Used from the game thread only.
class AndroidBridge {
public:
    // The activity that hosts the game; its static field "currentActivity" is the running one.
    static constexpr const char* kGameActivityClass = "org.corvalin.app.GameActivity";

    virtual ~AndroidBridge() = default;

    // The class of that full name, as an object; null when there is none.
    virtual BridgeObject findClass(const std::string& className) = 0;
    // A new object of the class, built with the constructor that takes args.
    virtual BridgeObject newObject(const std::string& className, const std::vector<BridgeValue>& args) = 0;
    virtual BridgeValue getStatic(BridgeObject classObject, const std::string& field) = 0;
    virtual BridgeValue call(BridgeObject target, const std::string& method,
                             const std::vector<BridgeValue>& args) = 0;
};

}  // namespace platform
