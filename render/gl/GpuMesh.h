#pragma once
#include "render/gl/GlApi.h"

#include "render/mesh/Mesh.h"

namespace render {

// A mesh uploaded once: vertex array, vertex and index buffers.
class GpuMesh {
public:
    explicit GpuMesh(const Mesh& mesh);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void draw() const;
    // Distance of the farthest vertex from the origin, to fit the mesh into an icon.
    float radius() const { return radius_; }

private:
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLsizei count_ = 0;
    float radius_ = 0;
};

}  // namespace render
