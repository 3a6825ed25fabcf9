#pragma once
#include "render/gl/GlApi.h"

#include "engine/math/Mat4.h"
#include "render/gl/GlProgram.h"
#include "render/scene/LitBatch.h"

namespace render {

// Draws a frame's lit meshes, already in world space, in one call from a buffer refilled each
// frame; lit per vertex as before.
class GlLitStream {
public:
    GlLitStream();
    ~GlLitStream();
    GlLitStream(const GlLitStream&) = delete;
    GlLitStream& operator=(const GlLitStream&) = delete;

    void draw(const LitBatch& batch, const engine::Mat4& viewProj, const engine::Vec3& eye,
              const engine::Vec3& lightDirection);

private:
    GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
};

}  // namespace render
