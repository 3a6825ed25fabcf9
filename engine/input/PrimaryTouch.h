#pragma once
#include <optional>

#include "engine/input/PointerState.h"

namespace engine {

// Turns the fingers on a touch screen into the game's one pointer: the first finger down is the
// pointer until it lifts or the touch is cancelled; fingers that come down meanwhile neither move
// the drag nor end it, and count for nothing after it ends.
class PrimaryTouch {
public:
    void down(int id, float x, float y, PointerState& pointer) {
        if (id_) return;
        id_ = id;
        pointer.press(x, y);
    }
    void move(int id, float x, float y, PointerState& pointer) {
        if (id_ == id) pointer.moveTo(x, y);
    }
    // Lifted or cancelled.
    void up(int id, float x, float y, PointerState& pointer) {
        if (id_ != id) return;
        id_.reset();
        pointer.release(x, y);
    }
    bool active() const { return id_.has_value(); }

private:
    std::optional<int> id_;
};

}  // namespace engine
