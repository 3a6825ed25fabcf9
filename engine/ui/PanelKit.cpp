#include "engine/ui/PanelKit.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace panelkit {

MeshRenderer* addMesh(GameObject* o, const std::string& mesh, const std::string& shader, Color color) {
    auto* r = o->addComponent<MeshRenderer>();
    r->mesh = mesh;
    r->material.shader = shader;
    r->material.color = color;
    return r;
}

Image* addPicture(World& world, GameObject* parent, const std::string& name, const std::string& sprite, Vec3 at,
                  float size, Color color) {
    GameObject* o = world.createObject(name, parent);
    o->transform.setLocalPosition(at);
    auto* image = o->addComponent<Image>();
    image->sprite = sprite;
    image->color = color;
    image->width = image->height = size;
    return image;
}

Text* addText(World& world, GameObject* parent, const std::string& name, const std::string& content, Vec3 at,
              float size, Color color, float width, Text::Align align) {
    GameObject* o = world.createObject(name, parent);
    o->transform.setLocalPosition(at);
    auto* t = o->addComponent<Text>();
    t->text = content;
    t->fontSize = size;
    t->color = color;
    t->width = width;
    t->height = size * 1.4f;
    t->align = align;
    return t;
}

Image* addImage(World& world, GameObject* parent, const std::string& name, Vec3 at, float width, float height,
                Color color, float corner) {
    GameObject* o = world.createObject(name, parent);
    o->transform.setLocalPosition(at);
    auto* image = o->addComponent<Image>();
    image->width = width;
    image->height = height;
    image->color = color;
    image->cornerRadius = corner;
    return image;
}

Button* addButton(World& world, GameObject* parent, const std::string& name, const std::string& label, Vec3 at,
                  Color color, float width, float height, float labelSize) {
    Image* image = addImage(world, parent, name, at, width, height, color, height / 2);
    GameObject* o = &image->gameObject();
    auto* button = o->addComponent<Button>();
    button->width = width;
    button->height = height;
    if (labelSize > 0) addText(world, o, "label", label, {0, 0, 0}, labelSize)->bold = true;
    return button;
}

Button* blockPresses(Image* backdrop) {
    auto* blocker = backdrop->gameObject().addComponent<Button>();
    blocker->width = backdrop->width;
    blocker->height = backdrop->height;
    return blocker;
}

void addShade(World& world, GameObject* panel) {
    auto* shade = world.createObject("shade", panel)->addComponent<Image>();
    shade->color = {0, 0, 0, 0.55f};
    shade->width = 720;
    shade->height = 1280;
}

GameObject* panel(World& world, GameObject* ui, const std::string& name) {
    GameObject* o = world.createObject(name, ui);
    o->setActive(false);
    return o;
}

void bind(Widget* widget, const std::string& field, int index) {
    widget->bindName = field;
    widget->bindIndex = index;
}

void bind(Widget* widget, const std::string& field, const std::string& handler, int index) {
    bind(widget, field, index);
    widget->handler = handler;
}

}  // namespace panelkit
