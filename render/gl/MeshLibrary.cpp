/*
 * Makes meshes by name on first request and keeps them in two caches: shapes in memory with their
 * measurements, and GPU copies built from those shapes. Neither cache drops entries, and map nodes
 * do not move, so returned pointers last as long as the library.
 */
#include "render/gl/MeshLibrary.h"

#include <algorithm>

#include "engine/util/Log.h"
#include "render/scene/MeshCatalog.h"

namespace render {

const MeshLibrary::Shape* MeshLibrary::shape(const std::string& name) {
    auto found = shapes_.find(name);
    if (found != shapes_.end()) return &found->second;
    if (unknown_.count(name)) return nullptr;
    std::optional<Mesh> mesh = MeshCatalog::make(name);
    if (!mesh) {
        unknown_.insert(name);
        engine::Log::line("render: no mesh named \"" + name + "\", drawing nothing for it");
        return nullptr;
    }
    Shape made{std::move(*mesh), 0, {}, MeshCatalog::isSlotPiece(name)};
    // The corners start inverted so that the first vertex replaces both. Vertices spanning x from
    // -1 to 3 give a centre x of 1.
    engine::Vec3 low{1e30f, 1e30f, 1e30f}, high{-1e30f, -1e30f, -1e30f};
    for (const Vertex& v : made.mesh.vertices) {
        made.radius = std::max(made.radius, v.position.length());
        low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y), std::min(low.z, v.position.z)};
        high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y), std::max(high.z, v.position.z)};
    }
    if (!made.mesh.vertices.empty()) made.centre = (low + high) * 0.5f;
    return &shapes_.emplace(name, std::move(made)).first->second;
}

const GpuMesh* MeshLibrary::get(const std::string& name) {
    auto found = meshes_.find(name);
    if (found != meshes_.end()) return found->second.get();
    const Shape* made = shape(name);
    if (!made) return nullptr;
    return meshes_.emplace(name, std::make_unique<GpuMesh>(made->mesh)).first->second.get();
}

}  // namespace render
