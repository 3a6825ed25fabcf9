/*
 * Sorts the scene into one pass per active camera, in two sweeps over the world's objects. The
 * first gathers the cameras, orders them by depth and picks the one that draws the widgets; the
 * second hands each visible mesh and each trail to every pass whose mask takes the object's layer.
 * The passes must be complete before the second sweep, because a mesh's matrix depends on whether
 * its pass draws the canvas. The result holds plain pointers into the world, so it is good only
 * while those objects and components live.
 */
#include "render/scene/SceneView.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Widget.h"
#include "render/effects/AnimationPose.h"

namespace render {
namespace {

// An animator's pose (the ball's squash) scales everything below it about its own position.
engine::Mat4 posed(const engine::GameObject& object, const engine::Mat4& world, double now) {
    // Climbs from the object towards the root; the nearest animator decides alone, and those above
    // it are ignored even when its scale is 1.
    for (const engine::GameObject* o = &object; o; o = o->parent()) {
        const auto* animator = o->getComponent<engine::Animator>();
        if (!animator) continue;
        AnimationPose pose = AnimationPose::of(*animator, now);
        if (pose.scale == engine::Vec3{1, 1, 1}) return world;
        engine::Vec3 pivot = o->transform.position();
        // Read from the right: move the pivot to the origin, scale, move back. With the pivot at y
        // = 2 and a y scale of 0.5, a point at y = 3 lands at 2.5.
        engine::Mat4 about = engine::Mat4::trs(pivot, engine::Quat::identity(), pose.scale) *
                             engine::Mat4::trs(-pivot, engine::Quat::identity(), {1, 1, 1});
        return about * world;
    }
    return world;
}

// A mesh under a widget (a store preview in its cell) is placed in UI units, like the widget.
bool onCanvas(const engine::GameObject& object) {
    for (const engine::GameObject* o = &object; o; o = o->parent())
        if (o->getComponent<engine::Widget>()) return true;
    return false;
}

void addRenderer(SceneView::CameraPass& pass, const engine::MeshRenderer& r, const engine::GameObject& o,
                 double now) {
    engine::Mat4 model = posed(o, o.transform.worldMatrix(), now);
    // The canvas matrix goes on the left, so the pose is applied first, in UI units. A pass that
    // does not draw the canvas keeps the plain matrix for the same object.
    if (pass.drawsCanvas && onCanvas(o)) model = pass.camera->canvasMatrix() * model;
    SceneView::MeshDraw draw{&r, &o, model};
    const std::string& shader = r.material.shader;
    // Tested first, so mesh "321" counts as a countdown whatever its shader; a shader named in
    // none of these branches ends up among the opaque meshes.
    if (r.mesh == "321" || shader == "countdown")
        pass.countdowns.push_back(draw);
    else if (shader == "background")
        pass.background.push_back(draw);
    else if (shader == "glow")
        pass.glows.push_back(draw);
    else if (shader == "particles")
        pass.effects.push_back(draw);
    else
        pass.opaque.push_back(draw);
}

}  // namespace

SceneView SceneView::collect(const engine::World& world, double now) {
    SceneView view;
    std::vector<const engine::Camera*> cameras;
    for (const auto& object : world.objects()) {
        if (!object->activeInHierarchy()) continue;
        if (const auto* camera = object->getComponent<engine::Camera>()) cameras.push_back(camera);
    }
    // Stable, so cameras of equal depth keep the order of the world's object list.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const engine::Camera* a, const engine::Camera* b) { return a->depth < b->depth; });
    for (const engine::Camera* camera : cameras) {
        CameraPass pass;
        pass.camera = camera;
        // Only the first matching camera in depth order gets the canvas; canvasDrawn rules out
        // later ones, so the widgets are not drawn twice.
        pass.drawsCanvas = camera->orthographic && onLayer(camera->cullingLayerMask, kUiLayer) && !view.canvasDrawn;
        view.canvasDrawn = view.canvasDrawn || pass.drawsCanvas;
        view.passes.push_back(std::move(pass));
    }
    for (const auto& object : world.objects()) {
        if (!object->activeInHierarchy()) continue;
        // Components are taken one by one, so an object with both a mesh and a trail adds to both
        // lists.
        for (const auto& component : object->components()) {
            const auto* renderer = engine::componentAs<engine::MeshRenderer>(component.get());
            const auto* trail = engine::componentAs<engine::TrailRenderer>(component.get());
            if ((!renderer || !renderer->visible) && !trail) continue;
            for (CameraPass& pass : view.passes) {
                if (!onLayer(pass.camera->cullingLayerMask, object->layer)) continue;
                if (renderer) addRenderer(pass, *renderer, *object, now);
                if (trail) pass.trails.push_back({trail, object.get()});
            }
        }
    }
    return view;
}

}  // namespace render
