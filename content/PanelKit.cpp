/*
 * Makes the basic pieces of the panels: a typical builder creates a child object, places it, adds
 * its components and returns the widget so the caller can change the default sizes. Objects are
 * drawn in the order they are created, so callers add backgrounds first. The bind functions only
 * label a widget; clicks are attached by the caller.
 */
#include "content/PanelKit.h"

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
              float size, Color color) {
    GameObject* o = world.createObject(name, parent);
    o->transform.setLocalPosition(at);
    auto* t = o->addComponent<Text>();
    t->text = content;
    t->fontSize = size;
    t->color = color;
    // A wide default. A caller that aligns the text left or right has to narrow it, as the text
    // then starts or ends at the edge of this box.
    t->width = 600;
    t->height = size * 1.4f;
    return t;
}

Button* addButton(World& world, GameObject* parent, const std::string& name, const std::string& label, Vec3 at,
                  Color color) {
    GameObject* o = world.createObject(name, parent);
    o->transform.setLocalPosition(at);
    auto* image = o->addComponent<Image>();
    image->color = color;
    image->width = 360;
    image->height = 110;
    // Half the height, which gives round ends.
    image->cornerRadius = 55;
    auto* button = o->addComponent<Button>();
    // Copied once: a caller that resizes the button later has to set the Image and the Button
    // both.
    button->width = image->width;
    button->height = image->height;
    addText(world, o, "label", label, {0, 0, 0}, 48)->bold = true;
    return button;
}

void addShade(World& world, GameObject* panel) {
    auto* shade = world.createObject("shade", panel)->addComponent<Image>();
    shade->color = {0, 0, 0, 0.55f};
    // The full reference screen, centred on the panel because no position is set.
    shade->width = 720;
    shade->height = 1280;
}

GameObject* panel(World& world, GameObject* ui, const std::string& name) {
    GameObject* o = world.createObject(name, ui);
    // The panel stays hidden until something activates it; its contents can be built meanwhile.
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
