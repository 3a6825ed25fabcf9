#include "platform/overlay/ScreenNote.h"

#include <algorithm>

#include "engine/core/Sequence.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelKit.h"
#include "engine/ui/Text.h"

namespace platform {

void ScreenNote::show(const std::string& text, float seconds) {
    stopSequences();
    if (engine::GameObject* old = note_.get()) world().destroy(old);
    // Made anew each time, so that it lies over every screen.
    // Wide enough for the text on one line: about 22 units a character at this size.
    const float width = std::clamp(40.0f + 22.0f * float(text.size()), 300.0f, 680.0f);
    engine::GameObject* note = &panelkit::addImage(world(), &gameObject(), "note", {0, -540, 0}, width, 84,
                                                   {0.1f, 0.1f, 0.12f, 0.85f}, 42)
                                    ->gameObject();
    engine::Text* t = panelkit::addText(world(), note, "text", text, {0, 0, 0}, 40, {1, 1, 1, 1}, width);
    t->height = 60;
    t->bold = true;
    note_ = note;
    startSequence().wait(seconds).then([this] {
        if (engine::GameObject* shown = note_.get()) world().destroy(shown);
        note_.reset();
    });
}

std::string ScreenNote::showing() const {
    engine::GameObject* note = note_.get();
    if (!note || note->children().empty()) return "";
    auto* t = note->children().front()->getComponent<engine::Text>();
    return t ? t->text : "";
}

}  // namespace platform
