#pragma once
#include <filesystem>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "render/layout/FontSet.h"
#include "render/layout/Letterbox.h"
#include "render/layout/UiDrawList.h"
#include "render/picture/Picture.h"
#include "render/scene/PreparedPictures.h"

namespace engine {
class World;
}

namespace render {

class MeshLibrary;
class SceneRenderer;
class UiRenderer;

// Draws the world as the engine holds it into the letterboxed viewport of the current GL
// context: each camera by depth, the widgets with the interface camera (or last), the bars
// around the picture dark. Needs a current OpenGL 3.3 core context; throws std::runtime_error
// when a shader does not build.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Pictures made beforehand (on another thread, while the context opened); each is used the
    // first time a frame needs it instead of being made then.
    void adopt(PreparedPictures&& prepared);
    // Builds what is otherwise built when first needed (shader programs the first frame did not
    // use), so that no frame of play waits for it: call once the first frame is shown.
    void warmUp();
    // Animators are told the world time, so the triggers they record can be played. Widgets under
    // a left-out object are not drawn (a screenshot's picture, drawn before the frame to show).
    void render(engine::World& world, int framebufferWidth, int framebufferHeight,
                const UiDrawList::LeftOut& leftOut = {});
    // The same into a viewport of the caller's (the page fills a phone's screen).
    void render(engine::World& world, int framebufferWidth, int framebufferHeight, const PixelRect& viewport,
                const UiDrawList::LeftOut& leftOut = {});
    // The viewport of the last frame drawn, read back from the back buffer (call before swapping).
    Picture readViewport() const;
    // Writes it as a PNG file; throws std::runtime_error naming the path when it cannot.
    void capture(const std::filesystem::path& path) const;

    const PixelRect& viewport() const { return viewport_; }

private:
    FontSet fonts_;
    std::unique_ptr<MeshLibrary> meshes_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    PixelRect viewport_;
    std::uint64_t frames_ = 0;
    std::set<std::string> reportedSprites_;
};

}  // namespace render
