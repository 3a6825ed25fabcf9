/*
 * Finds widgets by bound field or handler name, either across the world's object list or down one
 * object's subtree. Both searches append to one vector through collectBound, so the matching rules
 * are the same. The pointers returned are not owned and last only as long as their widgets.
 */
#include "engine/ui/BoundWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {

bool isBoundTo(const Widget& w, BoundBy by, const std::string& name, int index) {
    // An empty name never matches by handler, though by field it matches widgets whose bindName is
    // empty.
    const bool named = by == BoundBy::Field ? w.bindName == name : !w.handler.empty() && w.handler == name;
    return named && (index < 0 || w.bindIndex == index);
}

void collectBound(const GameObject& object, BoundBy by, const std::string& name, int index,
                  std::vector<Widget*>& found) {
    if (object.isRemoved()) return;
    // The cast accepts any class derived from Widget, and one object can contribute several.
    for (const auto& c : object.components())
        if (auto* w = dynamic_cast<Widget*>(c.get()); w && isBoundTo(*w, by, name, index)) found.push_back(w);
}

void collectBoundUnder(const GameObject& root, BoundBy by, const std::string& name, int index,
                       std::vector<Widget*>& found) {
    // The object goes in before its children, which gives the depth-first order.
    collectBound(root, by, name, index, found);
    for (const GameObject* child : root.children()) collectBoundUnder(*child, by, name, index, found);
}

}  // namespace

std::vector<Widget*> boundWidgets(const World& world, BoundBy by, const std::string& name, int index) {
    std::vector<Widget*> found;
    for (const auto& object : world.objects()) collectBound(*object, by, name, index, found);
    return found;
}

std::vector<Widget*> boundWidgets(const GameObject& root, BoundBy by, const std::string& name, int index) {
    std::vector<Widget*> found;
    collectBoundUnder(root, by, name, index, found);
    return found;
}

}  // namespace engine
