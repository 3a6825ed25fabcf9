/*
 * Builds a small tree of widgets bound by field name, cell index and handler name, then checks
 * which of them boundWidgets returns for a world or for one object. One behaviour destroys an
 * object and searches within the same update, since the object is really gone once the step ends.
 * The remaining searches run after that step, so they see only the widgets that were kept.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/ui/BoundWidgets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

template <class T>
T* boundWidget(GameObject* o, const std::string& field, int index = -1, const std::string& handler = "") {
    auto* w = o->addComponent<T>();
    w->bindName = field;
    w->bindIndex = index;
    w->handler = handler;
    return w;
}

TEST(BoundWidgetsTest, FindsByFieldOrHandlerAndCellLeavingOutRemovedObjects) {
    World world;
    world.finishLoading();
    GameObject* panel = world.createObject("panel");
    Text* title = boundWidget<Text>(panel, "UIStore.title");
    GameObject* list = world.createObject("list", panel);
    Button* cell0 = boundWidget<Button>(world.createObject("cell0", list), "UIStore.cell", 0, "UIStore.OnCell");
    Button* cell1 = boundWidget<Button>(world.createObject("cell1", list), "UIStore.cell", 1, "UIStore.OnCell");
    GameObject* outside = world.createObject("outside");
    Text* other = boundWidget<Text>(outside, "UIStore.title");
    Text* unbound = boundWidget<Text>(outside, "");
    using List = std::vector<Widget*>;
    // Removed in a frame, an object stays in the world until the frame ends; it is not found.
    GameObject* doomed = world.createObject("doomed");
    // Matches both the handler search made during the step and the title search made after it, so
    // it would show up in either if its removal were missed.
    boundWidget<Button>(doomed, "UIStore.title", -1, "UIStore.OnCell");
    class Remover : public Behaviour<Remover> {
    public:
        GameObject* victim = nullptr;
        List found;
        void update() override {
            world().destroy(victim);
            found = boundWidgets(world(), BoundBy::Handler, "UIStore.OnCell");
        }
    };
    auto* remover = world.createObject("remover")->addComponent<Remover>();
    remover->victim = doomed;
    world.step(0.01f);
    EXPECT_EQ(remover->found, (List{cell0, cell1}));

    EXPECT_EQ(boundWidgets(world, BoundBy::Field, "UIStore.title"), (List{title, other}));
    EXPECT_EQ(boundWidgets(world, BoundBy::Field, "UIStore.cell"), (List{cell0, cell1})) << "any cell";
    // Here bindIndex narrows the search to one cell; the search above leaves the index out and
    // gets both.
    EXPECT_EQ(boundWidgets(world, BoundBy::Field, "UIStore.cell", 1), (List{cell1}));
    EXPECT_EQ(boundWidgets(world, BoundBy::Handler, "UIStore.OnCell", 0), (List{cell0}));
    EXPECT_EQ(boundWidgets(world, BoundBy::Handler, "UIStore.title"), List{}) << "a field is not a handler";
    EXPECT_EQ(boundWidgets(world, BoundBy::Handler, ""), List{}) << "no handler names nothing";
    // An empty field name matches widgets whose bindName is empty, here only unbound, while the
    // empty handler above finds nothing although title, other and unbound all have one.
    EXPECT_EQ(boundWidgets(world, BoundBy::Field, ""), (List{unbound}));
    // Under an object: the object itself and what lies under it, nothing beside it.
    EXPECT_EQ(boundWidgets(*panel, BoundBy::Field, "UIStore.title"), (List{title}));
    EXPECT_EQ(boundWidgets(*list, BoundBy::Handler, "UIStore.OnCell"), (List{cell0, cell1}));
}

}  // namespace
