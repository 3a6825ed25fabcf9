#pragma once
#include "render/gl/GlApi.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "render/gl/GlProgram.h"
#include "render/gl/GlTexture.h"
#include "render/layout/UiDrawList.h"
#include "render/picture/Picture.h"

namespace render {

class FontAtlas;

// Draws the interface's primitives in as few draw calls as the textures allow.
class UiRenderer {
public:
    // Draws a mesh icon into a pixel box; the caller owns the 3D state it needs.
    using IconDrawer = std::function<void(const UiPrimitive&)>;

    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Interface pictures made beforehand with their smaller levels, used when first drawn.
    void adoptSprites(std::map<std::string, std::vector<Picture>, std::less<>>&& sprites);

    void draw(const std::vector<UiPrimitive>& primitives, int viewportWidth, int viewportHeight, int fontGeneration,
              const IconDrawer& drawIcon);

private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
        float localX, localY, halfWidth, halfHeight;
        float radius, mode;
    };
    void begin(int width, int height);
    void flush();
    void use(const GlTexture* texture);
    void quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
              const engine::Color& color, const Box& shape, float radius, float mode);
    void rect(const UiPrimitive& p);
    void clearBox(const UiPrimitive& p);
    void sprite(const UiPrimitive& p);
    void glyphs(const UiPrimitive& p);
    const GlTexture* spriteTexture(const std::string& name);
    const GlTexture* fontTexture(const FontAtlas& atlas);

    GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<Vertex> vertices_;
    const GlTexture* bound_ = nullptr;
    int width_ = 0, height_ = 0;
    std::unique_ptr<GlTexture> white_;
    std::map<std::string, std::unique_ptr<GlTexture>, std::less<>> sprites_;
    std::map<std::string, std::vector<Picture>, std::less<>> preparedSprites_;
    std::map<const FontAtlas*, std::unique_ptr<GlTexture>> fonts_;
    int fontGeneration_ = -1;
};

}  // namespace render
