/*
 * Runs the interface layout and the scene collection for a single moment of world time and makes
 * the pictures they ask for, each once per key. The font atlases arrive as a side effect of the
 * layout, which fills the set passed to it.
 */
#include "render/scene/PreparedPictures.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "render/layout/Letterbox.h"
#include "render/layout/UiDrawList.h"
#include "render/picture/BackgroundPicture.h"
#include "render/picture/MipLevel.h"
#include "render/picture/SpritePicture.h"
#include "render/scene/SceneView.h"

namespace render {

PreparedPictures PreparedPictures::make(const engine::World& world, int framebufferWidth, int framebufferHeight) {
    PreparedPictures out;
    const PixelRect view = Letterbox::fit(framebufferWidth, framebufferHeight);
    if (view.empty()) return out;
    const double now = world.time();
    // Laying the interface out bakes the atlases of its text, as the renderer's own pass would.
    for (const UiPrimitive& p : UiDrawList::build(world, UiMetrics(view.width, view.height), out.fonts, now)) {
        // Names that are no sprite are skipped, since make() would return an empty picture for
        // them.
        if (p.kind == UiPrimitive::Kind::Sprite && SpritePicture::has(p.name) && !out.sprites.contains(p.name))
            out.sprites.emplace(p.name, MipLevel::chain(SpritePicture::make(p.name)));
    }
    for (const SceneView::CameraPass& pass : SceneView::collect(world, now).passes) {
        // The size is part of the key, so passes sharing a texture share one picture, made for the
        // fitted view and not the whole framebuffer.
        for (const SceneView::MeshDraw& draw : pass.background) {
            BackgroundKey key{draw.renderer->material.mainTexture, view.width, view.height};
            if (!out.backgrounds.contains(key))
                out.backgrounds.emplace(key, BackgroundPicture::make(std::get<0>(key), view.width, view.height));
        }
    }
    return out;
}

}  // namespace render
