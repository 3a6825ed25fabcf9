/*
 * Builds overlay pieces as game objects: each helper has the world create an object under the
 * given parent, places it in that parent's local space and fills in one component. A button is an
 * image with a second component on the same object, so addButton goes through addImage. The
 * returned pointer is the component, through which a caller can adjust what the helper left at its
 * default.
 */
#include "platform/overlay/OverlayWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace platform::overlay {

engine::Image* addImage(engine::World& world, engine::GameObject* parent, const std::string& name, float x, float y,
                        float width, float height, engine::Color color, float corner) {
    engine::GameObject* o = world.createObject(name, parent);
    o->transform.setLocalPosition({x, y, 0});
    auto* image = o->addComponent<engine::Image>();
    image->width = width;
    image->height = height;
    image->color = color;
    image->cornerRadius = corner;
    return image;
}

engine::Text* addText(engine::World& world, engine::GameObject* parent, const std::string& name,
                      const std::string& content, float x, float y, float width, float size, engine::Color color,
                      engine::Text::Align align) {
    engine::GameObject* o = world.createObject(name, parent);
    o->transform.setLocalPosition({x, y, 0});
    auto* t = o->addComponent<engine::Text>();
    t->text = content;
    t->width = width;
    // The box is taller than the letters to leave room for a line: size 40 gives a height of 56.
    t->height = size * 1.4f;
    t->fontSize = size;
    t->color = color;
    t->align = align;
    return t;
}

engine::Button* addButton(engine::World& world, engine::GameObject* parent, const std::string& name, float x, float y,
                          float width, float height, engine::Color color, const std::string& field,
                          const std::string& handler) {
    // Half the height as corner radius makes the ends half circles: a height of 80 gives corners
    // of 40.
    engine::Image* image = addImage(world, parent, name, x, y, width, height, color, height / 2);
    auto* button = image->gameObject().addComponent<engine::Button>();
    // Same size as the image, so the button's area matches what is drawn.
    button->width = width;
    button->height = height;
    button->bindName = field;
    button->handler = handler;
    return button;
}

}  // namespace platform::overlay
