#pragma once
#include <string>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine {

class World;

// What names a widget for scripts, tests and the page: the screen field it stands for
// (Widget::bindName) or the handler a press on it calls (Widget::handler).
enum class BoundBy { Field, Handler };

// The widgets bound to `name`, of any cell of a list when index < 0, in the order of the world's
// objects and of their components; objects being removed are left out.
std::vector<Widget*> boundWidgets(const World& world, BoundBy by, const std::string& name, int index = -1);
// The same within root and the objects under it, depth first.
std::vector<Widget*> boundWidgets(const GameObject& root, BoundBy by, const std::string& name, int index = -1);

}  // namespace engine
