#include "render/gl/GlScreenPicture.h"

#include <algorithm>
#include <vector>

#include "render/picture/Picture.h"

namespace render {

GlScreenPicture::GlScreenPicture(const Picture& picture) : width_(picture.width), height_(picture.height) {
    // Stored top row first, and blue before red on the desktop: the window's buffer keeps its rows
    // and channels that way, so the flipped copy below becomes a plain memory copy in a software
    // renderer instead of a shader run over every pixel. (WebGL has no BGRA upload.)
    std::vector<std::uint8_t> rgba = picture.rgba;
#ifdef __EMSCRIPTEN__
    const GLint internalFormat = GL_RGBA8;
    const GLenum format = GL_RGBA;
#else
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) std::swap(rgba[i], rgba[i + 2]);
    const GLint internalFormat = GL_RGBA;  // unsized, so the driver keeps the BGRA order given
    const GLenum format = GL_BGRA;
#endif
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width_, height_, 0, format, GL_UNSIGNED_BYTE, rgba.data());
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

GlScreenPicture::~GlScreenPicture() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

void GlScreenPicture::copyTo(int x, int y) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // Source rows upside down: the texture's first row is the picture's top.
    glBlitFramebuffer(0, height_, width_, 0, x, y, x + width_, y + height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

void GlScreenPicture::bind(int unit) const {
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture_);
}

}  // namespace render
