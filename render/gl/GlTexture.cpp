/*
 * Creates 2D textures from RGBA pictures, ready-made level chains or one- and two-channel planes,
 * and deletes them with the object. Each constructor first runs makeTexture, which leaves the new
 * texture bound, and the uploads that follow write to that binding, so nothing may bind another
 * texture in between.
 */
#include "render/gl/GlTexture.h"

#include "render/picture/MipLevel.h"
#include "render/picture/Picture.h"

namespace render {
namespace {

GLuint makeTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // GL's default minifying filter expects mipmaps, and a texture with a single level would be
    // incomplete under it; uploadLevels changes this when there are more.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // Rows are tightly packed. With the default alignment of 4, a one-channel row of 5 pixels
    // would be read as 8 bytes and the picture would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    return id;
}

void uploadLevel(int index, const Picture& level) {
    glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 level.rgba.data());
}

// Index 0 is the full size. No maximum level is set, so a chain of several must run down to 1 x 1
// for the texture to be complete.
void uploadLevels(const std::vector<Picture>& levels) {
    for (std::size_t i = 0; i < levels.size(); ++i) uploadLevel(int(i), levels[i]);
    if (levels.size() > 1) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
}

}  // namespace

// The smaller levels are averaged here: a software renderer would build its own with a shader it
// compiles on first use, which costs the first frame more than all the interface's pictures.
GlTexture::GlTexture(const Picture& picture, bool mipmaps) : id_(makeTexture()) {
    if (!mipmaps) {
        uploadLevel(0, picture);
        return;
    }
    uploadLevels(MipLevel::chain(picture));
}

GlTexture::GlTexture(const std::vector<Picture>& levels) : id_(makeTexture()) {
    uploadLevels(levels);
}

GlTexture::GlTexture(int width, int height, const std::vector<std::uint8_t>& alpha) : id_(makeTexture()) {
    // Shaders find the value in the red channel, whatever the parameter's name.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, alpha.data());
}

GlTexture::GlTexture(int width, int height, const std::vector<std::uint8_t>& red,
                     const std::vector<std::uint8_t>& green)
    : id_(makeTexture()) {
    // Interleaves the planes pixel by pixel: red {10, 20} and green {30, 40} become {10, 30, 20,
    // 40}. Green must be at least as long as red.
    std::vector<std::uint8_t> pairs(red.size() * 2);
    for (std::size_t i = 0; i < red.size(); ++i) {
        pairs[2 * i] = red[i];
        pairs[2 * i + 1] = green[i];
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, width, height, 0, GL_RG, GL_UNSIGNED_BYTE, pairs.data());
}

GlTexture::~GlTexture() {
    glDeleteTextures(1, &id_);
}

void GlTexture::bind(int unit) const {
    // The unit counts from 0 and stays the active one afterwards.
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, id_);
}

}  // namespace render
