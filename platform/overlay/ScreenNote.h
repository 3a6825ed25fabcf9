#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace platform {

// A short note near the bottom of the picture ("Copied"), gone after a moment; a new note
// replaces the one showing.
class ScreenNote final : public engine::Behaviour<ScreenNote> {
public:
    static constexpr float kSeconds = 1.5f;

    void show(const std::string& text, float seconds = kSeconds);
    // The note on screen, or empty.
    std::string showing() const;

private:
    engine::Ref<engine::GameObject> note_;
};

}  // namespace platform
