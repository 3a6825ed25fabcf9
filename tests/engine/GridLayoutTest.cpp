/*
 * Checks that GridLayout::arrange places the active children around the grid's own centre, first
 * over two rows, then with one cell left.
 */
#include "engine/ui/GridLayout.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace {

using namespace engine;

TEST(GridLayoutTest, ActiveChildrenFillRowsLeftToRightTopDownAroundTheCentre) {
    World world;
    GameObject* grid = world.createObject("grid");
    auto* layout = grid->addComponent<GridLayout>();
    layout->columns = 3;
    layout->cellWidth = 200;
    layout->cellHeight = 100;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 6; ++i) cells.push_back(world.createObject("cell", grid));
    cells[1]->setActive(false);  // a hidden cell takes no place
    layout->arrange();
    // Five shown cells in three columns make two rows, half a cell height above and below the
    // centre. The short second row keeps the columns of the first and is not centred by itself.
    const Vec3 expected[] = {{-200, 50, 0}, {0, 50, 0}, {200, 50, 0}, {-200, -50, 0}, {0, -50, 0}};
    const int shown[] = {0, 2, 3, 4, 5};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(cells[size_t(shown[k])]->transform.localPosition(), expected[k]) << k;

    // Fewer cells than columns: one row, centred.
    for (int i = 2; i < 6; ++i) cells[size_t(i)]->setActive(false);
    layout->arrange();
    EXPECT_EQ(cells[0]->transform.localPosition(), (Vec3{0, 0, 0}));
}

}  // namespace
