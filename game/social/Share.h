#pragma once
#include <string>

#include "engine/core/Component.h"

namespace platform {
class AndroidBridge;
}

// Hands a recommendation to the phone's share sheet: one send intent, built through the bridge
// to the framework's objects and started directly (the system offers the receiving apps).
class Share : public engine::Behaviour<Share> {
public:
    // The bridge the share goes through; set by the scene builder, null when there is none.
    static platform::AndroidBridge* bridge;

    // imagePath is reserved: the intent carries text only.
    static void shareImage(const std::string& subject, const std::string& title, const std::string& message,
                           const std::string& imagePath);

    void onDestroy() override;
};
