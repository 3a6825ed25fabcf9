/*
 * Turns a list of interface primitives into textured triangles and draws them in list order, later
 * ones over earlier. draw() calls begin() for the GL state, then the primitives add quads to
 * vertices_, which flush() uploads and draws in one call. use() flushes when the texture changes,
 * so a batch holds one texture, set before its quads are added. Clears and mesh icons go round the
 * batch and flush it first to keep the order. Textures are cached by sprite name or atlas address.
 */
#include "render/gl/UiRenderer.h"

#include <algorithm>
#include <cstddef>

#include "render/gl/ShaderSources.h"
#include "render/layout/UiDrawList.h"
#include "render/picture/SpritePicture.h"
#include "render/text/FontAtlas.h"

namespace render {

UiRenderer::UiRenderer() : program_("ui", ShaderSources::uiVertex(), ShaderSources::uiFragment()) {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    // The vertex array remembers the buffer bound when an attribute is set, so the buffer is bound
    // first.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    auto attribute = [](GLuint index, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(Vertex, x));
    attribute(1, 2, offsetof(Vertex, u));
    attribute(2, 4, offsetof(Vertex, r));
    attribute(3, 4, offsetof(Vertex, localX));
    attribute(4, 2, offsetof(Vertex, radius));
    glBindVertexArray(0);
    // The shader samples a texture for shapes too; this one serves when a batch starts with a
    // shape.
    Picture white(1, 1);
    white.rgba = {255, 255, 255, 255};
    white_ = std::make_unique<GlTexture>(white);
}

UiRenderer::~UiRenderer() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

// merge leaves names already waiting here as they are. A name drawn before has its texture in
// sprites_ and is not looked up here again.
void UiRenderer::adoptSprites(std::map<std::string, std::vector<Picture>, std::less<>>&& sprites) {
    preparedSprites_.merge(sprites);
}

void UiRenderer::begin(int width, int height) {
    width_ = width;
    height_ = height;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // The fragment shader's colour is already multiplied by alpha, hence GL_ONE.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    program_.set("uViewport", float(width), float(height));
    program_.set("uTexture", 0);
    program_.set("uOutline", UiDrawList::kOutline);
    // Another texture may have been bound outside, so the next use() has to set one anew.
    bound_ = nullptr;
}

void UiRenderer::flush() {
    if (vertices_.empty()) return;
    program_.use();
    if (bound_) bound_->bind(0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
    vertices_.clear();
}

void UiRenderer::use(const GlTexture* texture) {
    if (texture == bound_) return;
    flush();
    bound_ = texture;
}

void UiRenderer::quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                      const engine::Color& c, const Box& shape, float radius, float mode) {
    // Offsets from the shape's centre let the shader measure the distance to the whole box, even
    // when the quad is cut short or grown.
    auto vertex = [&](float x, float y, float u, float v) {
        return Vertex{x, y, u, v, c.r, c.g, c.b, c.a, x - shape.centerX, y - shape.centerY, shape.halfWidth,
                      shape.halfHeight, radius, mode};
    };
    Vertex a = vertex(x0, y0, u0, v0), b = vertex(x1, y0, u1, v0), cc = vertex(x1, y1, u1, v1),
           d = vertex(x0, y1, u0, v1);
    vertices_.insert(vertices_.end(), {a, b, cc, a, cc, d});
}

void UiRenderer::rect(const UiPrimitive& p) {
    use(bound_ ? bound_ : white_.get());  // shapes ignore the texture: keep the batch going
    // One pixel of margin so the edge's soft step is not cut off.
    const Box& b = p.box;
    // fill moves the quad's right edge but not the shape, so the left corners stay round and the
    // cut is straight.
    float right = b.left() + 2 * b.halfWidth * p.fill;
    quad(b.left() - 1, b.bottom() - 1, right + 1, b.top() + 1, 0, 0, 0, 0, p.color, b, p.radius, 0);
}

void UiRenderer::clearBox(const UiPrimitive& p) {
    flush();
    GLint viewport[4], scissor[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    const Box& b = p.box;
    // Box to framebuffer pixels, cut to the viewport and the current scissor box. isSolidPixelBox
    // let through whole edges or ones outside the viewport, so int() loses nothing. glClear heeds
    // the scissor box with the scissor test on, which the caller has to see to.
    const int x0 = std::max(viewport[0] + int(std::max(b.left(), 0.0f)), scissor[0]);
    const int y0 = std::max(viewport[1] + int(std::max(b.bottom(), 0.0f)), scissor[1]);
    const int x1 = std::min(viewport[0] + int(std::min(b.right(), float(width_))), scissor[0] + scissor[2]);
    const int y1 = std::min(viewport[1] + int(std::min(b.top(), float(height_))), scissor[1] + scissor[3]);
    if (x1 <= x0 || y1 <= y0) return;
    glScissor(x0, y0, x1 - x0, y1 - y0);
    glClearColor(p.color.r, p.color.g, p.color.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
}

void UiRenderer::sprite(const UiPrimitive& p) {
    const GlTexture* texture = spriteTexture(p.name);
    if (!texture) return;
    use(texture);
    const Box& b = p.box;
    float right = b.left() + 2 * b.halfWidth * p.fill;
    // The picture's first row is the top, so v 0 goes with the top edge. u stops at fill too: at
    // 0.5 the left half shows, not the whole squeezed.
    quad(b.left(), b.top(), right, b.bottom(), 0, 0, p.fill, 1, p.color, b, 0, 2);
}

void UiRenderer::glyphs(const UiPrimitive& p) {
    use(fontTexture(*p.font));
    if (p.outline) {
        // Every rim first, each quad grown by the atlas's margin (in its own pixels and in the
        // atlas) to hold it; then the glyphs over them, so no rim darkens a neighbouring letter.
        const float du = float(p.font->outlineMargin()) / float(p.font->width());
        const float dv = float(p.font->outlineMargin()) / float(p.font->height());
        for (const GlyphQuad& q : p.glyphs) {
            // Screen size per atlas unit times the margin: a glyph 10 pixels wide over 20 atlas
            // pixels with a margin of 4 grows by 2 each side. An empty glyph would divide by zero.
            const float dx = q.u1 > q.u0 ? (q.x1 - q.x0) / (q.u1 - q.u0) * du : 0;
            const float dy = q.v1 > q.v0 ? (q.y0 - q.y1) / (q.v1 - q.v0) * dv : 0;
            quad(q.x0 - dx, q.y0 + dy, q.x1 + dx, q.y1 - dy, q.u0 - du, q.v0 - dv, q.u1 + du, q.v1 + dv, p.color,
                 p.box, 0, 3);
        }
    }
    for (const GlyphQuad& q : p.glyphs) quad(q.x0, q.y0, q.x1, q.y1, q.u0, q.v0, q.u1, q.v1, p.color, p.box, 0, 1);
}

const GlTexture* UiRenderer::spriteTexture(const std::string& name) {
    auto found = sprites_.find(name);
    if (found != sprites_.end()) return found->second.get();
    if (auto ready = preparedSprites_.find(name); ready != preparedSprites_.end()) {
        auto texture = std::make_unique<GlTexture>(ready->second);
        preparedSprites_.erase(ready);
        return sprites_.emplace(name, std::move(texture)).first->second.get();
    }
    if (!SpritePicture::has(name)) return nullptr;
    return sprites_.emplace(name, std::make_unique<GlTexture>(SpritePicture::make(name), true)).first->second.get();
}

const GlTexture* UiRenderer::fontTexture(const FontAtlas& atlas) {
    auto found = fonts_.find(&atlas);
    if (found != fonts_.end()) return found->second.get();
    auto texture = std::make_unique<GlTexture>(atlas.width(), atlas.height(), atlas.pixels(), atlas.outline());
    return fonts_.emplace(&atlas, std::move(texture)).first->second.get();
}

void UiRenderer::draw(const std::vector<UiPrimitive>& primitives, int width, int height, int fontGeneration,
                      const IconDrawer& drawIcon) {
    // The atlases' addresses are the keys, and a new atlas may get the address of one that has
    // ended. begin() comes after and resets bound_, which may point at a texture freed here.
    if (fontGeneration != fontGeneration_) {
        fonts_.clear();
        fontGeneration_ = fontGeneration;
    }
    begin(width, height);
    for (const UiPrimitive& p : primitives) {
        switch (p.kind) {
            case UiPrimitive::Kind::RoundedRect:
                // A clear of the box on a software renderer is a plain fill; the same box blended
                // is shaded pixel by pixel, its soft margin too (full pages, the banners' strips).
                if (UiDrawList::isSolidPixelBox(p, width, height))
                    clearBox(p);
                else
                    rect(p);
                break;
            case UiPrimitive::Kind::Sprite: sprite(p); break;
            case UiPrimitive::Kind::Glyphs: glyphs(p); break;
            case UiPrimitive::Kind::MeshIcon:
                // What lies beneath is drawn first; the icon may then change the state begin()
                // sets, as it is set again after.
                flush();
                drawIcon(p);
                begin(width, height);
                break;
        }
    }
    flush();
}

}  // namespace render
