#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

#include "render/gl/GpuMesh.h"
#include "render/mesh/Mesh.h"

namespace render {

// The catalogue's meshes, each made the first time something draws it: on the GPU for the ones
// drawn alone, in memory for the lit ones, which are drawn in world space from one stream.
class MeshLibrary {
public:
    struct Shape {
        Mesh mesh;
        float radius = 0;  // distance of the farthest vertex from the origin
        engine::Vec3 centre;  // of the bounding box: where the mesh is, for nearest-first order
        bool slotPiece = false;  // ends with its two end walls (MeshFactory::kEndWallIndices each)
    };

    // Null for a name the catalogue does not know; the first such request logs the name once.
    const GpuMesh* get(const std::string& name);
    const Shape* shape(const std::string& name);

private:
    std::map<std::string, std::unique_ptr<GpuMesh>, std::less<>> meshes_;
    std::map<std::string, Shape, std::less<>> shapes_;
    std::set<std::string, std::less<>> unknown_;
};

}  // namespace render
