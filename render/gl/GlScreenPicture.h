#pragma once
#include "render/gl/GlApi.h"

namespace render {

struct Picture;

// A picture made at the viewport's size, held on the GPU to be copied pixel for pixel into the
// framebuffer, or sampled without filtering where it must be tinted or laid on a mesh. A software
// rasterizer copies it for a fraction of what shading the same pixels costs.
class GlScreenPicture {
public:
    explicit GlScreenPicture(const Picture& picture);
    ~GlScreenPicture();
    GlScreenPicture(const GlScreenPicture&) = delete;
    GlScreenPicture& operator=(const GlScreenPicture&) = delete;

    // Its bottom-left corner at framebuffer pixel (x, y); the scissor box still clips it. The copy is
    // cheapest with the depth buffer not yet cleared: a software renderer first finishes what is queued.
    void copyTo(int x, int y) const;
    // Sampled top row first: texture coordinate v = 0 is the picture's top row.
    void bind(int unit = 0) const;

private:
    GLuint texture_ = 0, framebuffer_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace render
