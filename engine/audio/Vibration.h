#pragma once

namespace engine {

// The device's vibration motor, where there is one (a phone's browser); none elsewhere.
class Vibration {
public:
    virtual ~Vibration() = default;
    virtual void vibrate(int milliseconds) = 0;
};

}  // namespace engine
