/*
 * Uploads a batch of lit triangles and draws it with one indexed call. The constructor records the
 * vertex layout once in a vertex array object; draw() sets the uniforms and refills both buffers.
 * A current GL context is needed throughout, the destructor included.
 */
#include "render/gl/GlLitStream.h"

#include <cstddef>

#include "render/gl/ShaderSources.h"

namespace render {

GlLitStream::GlLitStream() : program_("lit", ShaderSources::litVertex(), ShaderSources::litFragment()) {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glGenBuffers(1, &ibo_);
    // The vertex array remembers this binding, so draw() gets the index buffer back by binding
    // vao_ alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    using V = LitBatch::Vertex;
    auto attribute = [](GLuint index, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, offsetof(V, position));
    attribute(1, 3, offsetof(V, normal));
    attribute(2, 4, offsetof(V, color));
    // Reads three floats from specular on, so shininess and rim must follow it directly in the
    // vertex.
    attribute(3, 3, offsetof(V, specular));  // specular, shininess, rim
    glBindVertexArray(0);
}

GlLitStream::~GlLitStream() {
    GLuint buffers[] = {vbo_, ibo_};
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &vao_);
}

void GlLitStream::draw(const LitBatch& batch, const engine::Mat4& viewProj, const engine::Vec3& eye,
                       const engine::Vec3& lightDirection) {
    if (batch.empty()) return;
    program_.use();
    program_.set("uViewProj", viewProj);
    program_.set("uEye", eye);
    program_.set("uLightDir", lightDirection);
    glBindVertexArray(vao_);
    // This binding is not part of the vertex array's state, so it must be made again before the
    // upload.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch.vertices().size() * sizeof(LitBatch::Vertex)),
                 batch.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(batch.indices().size() * sizeof(std::uint32_t)),
                 batch.indices().data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, GLsizei(batch.indices().size()), GL_UNSIGNED_INT, nullptr);
}

}  // namespace render
