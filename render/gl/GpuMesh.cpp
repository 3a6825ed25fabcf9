/*
 * Copies a mesh into GL buffers once, at construction, and records the attribute layout in a
 * vertex array, so drawing takes one bind and one indexed call. Construction, drawing and
 * destruction all need the GL context current.
 */
#include "render/gl/GpuMesh.h"

#include <algorithm>

namespace render {

GpuMesh::GpuMesh(const Mesh& mesh) : count_(GLsizei(mesh.indices.size())) {
    for (const Vertex& v : mesh.vertices) radius_ = std::max(radius_, v.position.length());
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * Mesh::kStride), mesh.vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &ibo_);
    // A vertex array stores its index buffer binding, so this bind must come while vao_ is bound;
    // draw() relies on it and binds no buffer itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, GLsizei(Mesh::kStride), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, GLsizei(Mesh::kStride),
                          reinterpret_cast<const void*>(Mesh::kNormalOffset));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, GLsizei(Mesh::kStride),
                          reinterpret_cast<const void*>(Mesh::kUvOffset));
    // Unbound so that an index buffer bound later for something else does not replace this mesh's
    // own.
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &ibo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::draw() const {
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr);
}

}  // namespace render
