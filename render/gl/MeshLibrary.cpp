#include "render/gl/MeshLibrary.h"

#include "engine/util/Log.h"
#include "render/scene/MeshCatalog.h"

namespace render {

const GpuMesh* MeshLibrary::get(const std::string& name) {
    auto found = meshes_.find(name);
    if (found != meshes_.end()) return found->second.get();
    if (unknown_.count(name)) return nullptr;
    std::optional<Mesh> mesh = MeshCatalog::make(name);
    if (!mesh) {
        unknown_.insert(name);
        engine::Log::line("render: no mesh named \"" + name + "\", drawing nothing for it");
        return nullptr;
    }
    return meshes_.emplace(name, std::make_unique<GpuMesh>(*mesh)).first->second.get();
}

}  // namespace render
