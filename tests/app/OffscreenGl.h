#pragma once
// An OpenGL 3.3 core context with no window and no display (Mesa's surfaceless EGL platform),
// drawing into a framebuffer object of a fixed size, so the real renderer can be looked at in the
// suite. available() is false where the platform has no such context.
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

class OffscreenGl {
public:
    OffscreenGl(int width, int height) : width_(width), height_(height) {
        if (!epoxy_has_egl()) return;
        display_ = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, &major, &minor)) return;
        eglBindAPI(EGL_OPENGL_API);
        const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                     EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
        context_ = eglCreateContext(display_, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
        if (context_ == EGL_NO_CONTEXT || !eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) return;
        glGenRenderbuffers(2, buffers_);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers_[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers_[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers_[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffers_[1]);
        ready_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    ~OffscreenGl() {
        if (context_ == EGL_NO_CONTEXT) return;
        if (ready_) {
            glDeleteFramebuffers(1, &framebuffer_);
            glDeleteRenderbuffers(2, buffers_);
        }
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
        eglTerminate(display_);
    }
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    bool available() const { return ready_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // RGBA of the framebuffer, top row first.
    std::vector<std::uint8_t> read() const {
        std::vector<std::uint8_t> rgba(std::size_t(width_) * std::size_t(height_) * 4);
        // The renderer's copies bind framebuffers of their own and leave the default one behind.
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        const std::size_t stride = std::size_t(width_) * 4;
        for (int row = 0; row < height_ / 2; ++row)
            std::swap_ranges(rgba.begin() + std::ptrdiff_t(std::size_t(row) * stride),
                             rgba.begin() + std::ptrdiff_t(std::size_t(row + 1) * stride),
                             rgba.begin() + std::ptrdiff_t(std::size_t(height_ - 1 - row) * stride));
        return rgba;
    }

private:
    int width_, height_;
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
    GLuint framebuffer_ = 0, buffers_[2] = {0, 0};
    bool ready_ = false;
};
