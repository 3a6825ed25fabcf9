#include "render/gl/Renderer.h"

#include "render/gl/GlApi.h"

#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/util/Log.h"
#include "render/capture/PngWriter.h"
#include "render/gl/MeshLibrary.h"
#include "render/gl/SceneRenderer.h"
#include "render/gl/UiRenderer.h"
#include "render/layout/UiDrawList.h"
#include "render/scene/SceneView.h"

namespace render {

Renderer::Renderer()
    : meshes_(std::make_unique<MeshLibrary>()),
      scene_(std::make_unique<SceneRenderer>(*meshes_)),
      ui_(std::make_unique<UiRenderer>()) {}

Renderer::~Renderer() = default;

void Renderer::warmUp() {
    scene_->compileRest();
}

void Renderer::adopt(PreparedPictures&& prepared) {
    fonts_.merge(std::move(prepared.fonts));
    scene_->adoptBackgrounds(std::move(prepared.backgrounds));
    ui_->adoptSprites(std::move(prepared.sprites));
}

void Renderer::render(engine::World& world, int fbWidth, int fbHeight, const UiDrawList::LeftOut& leftOut) {
    render(world, fbWidth, fbHeight, Letterbox::fit(fbWidth, fbHeight), leftOut);
}

void Renderer::render(engine::World& world, int fbWidth, int fbHeight, const PixelRect& viewport,
                      const UiDrawList::LeftOut& leftOut) {
    viewport_ = viewport;
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, fbWidth, fbHeight);
    glClearColor(0.06f, 0.06f, 0.08f, 1);
    if (viewport_.empty()) {  // minimised
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    const int w = viewport_.width, h = viewport_.height;
    fonts_.trim();
    const double now = world.time();
    SceneView view = SceneView::collect(world, now);
    scene_->advance(view, now);
    UiMetrics metrics(w, h);
    int icons = 0;
    const std::vector<UiPrimitive> widgets = UiDrawList::build(world, metrics, fonts_, now, leftOut);
    // A full-page panel hides what the cameras before the interface would draw.
    bool hidden = view.canvasDrawn && UiDrawList::coversViewport(widgets, w, h);
    // Without bars around the picture, a background that is drawn covers every pixel: clearing the
    // colour first would be a wasted pass over the whole buffer.
    const bool noBars = viewport_.x == 0 && viewport_.y == 0 && w == fbWidth && h == fbHeight;
    const bool covered = noBars && !view.passes.empty() && SceneRenderer::coversViewport(view.passes.front()) &&
                         (!hidden || view.passes.front().drawsCanvas);
#ifdef __EMSCRIPTEN__
    // A browser wipes its drawing buffer at the frame's first draw or clear, and a copy is neither:
    // the background copied first would be wiped under the scene. A clear goes first.
    const bool depthClearedFirst = true;
#else
    // Under a covering background even depth waits: it is cleared once the background is down.
    const bool depthClearedFirst = !covered;
#endif
    if (depthClearedFirst) glClear(covered ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(viewport_.x, viewport_.y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport_.x, viewport_.y, w, h);
    // The background covers the whole picture; without one the scene stands on a light grey.
    if (view.passes.empty() || view.passes.front().background.empty()) {
        glClearColor(0.93f, 0.95f, 0.98f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // A depth clear is a full pass over the buffer on a software renderer: only after depth was written.
    bool depthClean = depthClearedFirst;
    auto clearDepth = [&] {
        if (!depthClean) glClear(GL_DEPTH_BUFFER_BIT);
        depthClean = true;
    };
    // The interface itself ignores depth; only its mesh icons need a clean one.
    auto drawUi = [&] {
        ui_->draw(widgets, w, h, fonts_.generation(), [&](const UiPrimitive& icon) {
            clearDepth();
            scene_->drawIcon(icon, w, h, icons++);
            depthClean = false;
        });
    };
    for (const auto& pass : view.passes) {
        if (pass.drawsCanvas) hidden = false;
        if (hidden) continue;
        if (pass.drawsCanvas) drawUi();
        scene_->drawBackgrounds(pass, w, h);
        if (scene_->usesDepth(pass)) clearDepth();
        if (scene_->draw(pass, w, h)) depthClean = false;
        auto digits = scene_->countdowns(pass, w, h, fonts_);
        if (!digits.empty()) ui_->draw(digits, w, h, fonts_.generation(), {});
    }
    if (!view.canvasDrawn) drawUi();

    // Say once which pictures the interface asks for that nothing draws (they show as plain boxes).
    if (++frames_ % 60 == 1) {
        for (const std::string& name : UiDrawList::unknownSprites(world))
            if (reportedSprites_.insert(name).second)
                engine::Log::line("render: no picture named \"" + name + "\", drawing a plain box for it");
    }
    for (const auto& object : world.objects())
        for (const auto& c : object->components())
            if (auto* animator = engine::componentAs<engine::Animator>(c.get())) animator->pendingTime = now;
    glDisable(GL_SCISSOR_TEST);
}

Picture Renderer::readViewport() const {
    Picture picture(viewport_.width, viewport_.height);
    if (viewport_.empty()) return picture;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(viewport_.x, viewport_.y, viewport_.width, viewport_.height, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture.rgba.data());
    // Bottom row first as GL reads; the picture is top row first.
    std::size_t stride = std::size_t(viewport_.width) * 4;
    for (int row = 0; row < viewport_.height / 2; ++row) {
        auto* a = &picture.rgba[std::size_t(row) * stride];
        auto* b = &picture.rgba[std::size_t(viewport_.height - 1 - row) * stride];
        std::swap_ranges(a, a + stride, b);
    }
    for (std::size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;  // the frame is opaque
    return picture;
}

void Renderer::capture(const std::filesystem::path& path) const {
    Picture picture = readViewport();
    PngWriter::write(path, picture.width, picture.height, picture.rgba, false);
}

}  // namespace render
