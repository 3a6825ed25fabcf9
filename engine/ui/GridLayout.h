#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

// Lays out the active children of its object in rows of `columns` cells, left to right and top
// down, the whole grid centred on the object; again after every frame's updates, so cells added
// or shown during the frame stand in place before it is drawn.
class GridLayout : public Behaviour<GridLayout> {
public:
    int columns = 3;
    float cellWidth = 100;   // UI units, centre to centre
    float cellHeight = 100;

    void lateUpdate() override { arrange(); }

    void arrange() {
        std::vector<GameObject*> cells;
        for (GameObject* child : gameObject().children())
            if (child->activeSelf()) cells.push_back(child);
        if (cells.empty() || columns <= 0) return;
        const int count = int(cells.size());
        const int rows = (count + columns - 1) / columns;
        const int used = count < columns ? count : columns;
        for (int i = 0; i < count; ++i) {
            float x = (float(i % columns) - float(used - 1) * 0.5f) * cellWidth;
            float y = (float(rows - 1) * 0.5f - float(i / columns)) * cellHeight;
            Transform& t = cells[size_t(i)]->transform;
            if (t.localPosition() != Vec3{x, y, 0}) t.setLocalPosition({x, y, 0});
        }
    }
};

}  // namespace engine
