#include "render/scene/SlotNeighbours.h"

#include <algorithm>

#include "render/mesh/MeshFactory.h"

namespace render {

const std::vector<SlotNeighbours::HiddenWalls>& SlotNeighbours::find(const std::vector<engine::Mat4>& models) {
    static const std::array<engine::Vec3, 2> start = MeshFactory::slotEdge(false), end = MeshFactory::slotEdge(true);
    std::vector<Edges>& edges = edges_;
    edges.clear();
    for (const engine::Mat4& m : models)
        edges.push_back({{m.transformPoint(start[0]), m.transformPoint(start[1])},
                         {m.transformPoint(end[0]), m.transformPoint(end[1])}});
    std::vector<HiddenWalls>& hidden = hidden_;
    hidden.assign(models.size(), {});
    // The piece standing against each one's end wall, and against its start wall.
    std::vector<std::size_t>& after = after_;
    std::vector<std::size_t>& before = before_;
    after.assign(models.size(), kNone);
    before.assign(models.size(), kNone);
    auto same = [](const engine::Vec3& a, const engine::Vec3& b) {
        return (a - b).lengthSquared() < kTolerance * kTolerance;
    };
    // Near edges sorted by height, so each piece is compared with those on its own floor only.
    std::vector<std::size_t>& order = order_;
    order.resize(models.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    auto height = [&](std::size_t i) { return edges[i].start[0].y; };
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return height(a) < height(b); });
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const Edges& a = edges[i];
        auto next = std::lower_bound(order.begin(), order.end(), a.end[0].y - kTolerance,
                                     [&](std::size_t j, float y) { return height(j) < y; });
        for (; next != order.end() && height(*next) <= a.end[0].y + kTolerance; ++next) {
            const Edges& b = edges[*next];
            if (*next == i || !same(a.end[0], b.start[0]) || !same(a.end[1], b.start[1])) continue;
            after[i] = *next;
            before[*next] = i;
        }
    }
    // An exposed end wall stands a hair below its top face (MeshCatalog), and through that crack
    // shows the far side of its own piece: the wall of the next piece that stands in there must
    // stay to close it.
    for (std::size_t i = 0; i < edges.size(); ++i) {
        if (after[i] != kNone) hidden[i].end = after[after[i]] != kNone;
        if (before[i] != kNone) hidden[i].start = before[before[i]] != kNone;
    }
    return hidden;
}

}  // namespace render
