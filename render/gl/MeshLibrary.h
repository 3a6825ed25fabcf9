#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

#include "render/gl/GpuMesh.h"

namespace render {

// The catalogue's meshes on the GPU, each uploaded the first time something draws it.
class MeshLibrary {
public:
    // Null for a name the catalogue does not know; the first such request logs the name once.
    const GpuMesh* get(const std::string& name);

private:
    std::map<std::string, std::unique_ptr<GpuMesh>, std::less<>> meshes_;
    std::set<std::string, std::less<>> unknown_;
};

}  // namespace render
