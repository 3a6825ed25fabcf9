#pragma once
#include <vector>

#include "engine/math/Mat4.h"

namespace engine {
class Camera;
class GameObject;
class MeshRenderer;
class TrailRenderer;
class World;
}  // namespace engine

namespace render {

// What each camera draws this frame, taken from the scene as the engine holds it: the renderers
// of active objects on the camera's layers, sorted into the passes the renderer draws in order.
struct SceneView {
    // Layer 5 holds what the interface camera shows over the interface (the store's previews,
    // the flying diamonds); the camera whose mask takes it draws the widgets first.
    static constexpr int kUiLayer = 5;

    struct MeshDraw {
        const engine::MeshRenderer* renderer;
        const engine::GameObject* object;
        engine::Mat4 model;  // world matrix, with any animation pose applied
    };
    struct TrailDraw {
        const engine::TrailRenderer* trail;
        const engine::GameObject* object;
    };
    struct CameraPass {
        const engine::Camera* camera = nullptr;
        bool drawsCanvas = false;
        std::vector<MeshDraw> background;  // shader "background": the full-screen picture
        std::vector<MeshDraw> opaque;      // lit meshes
        std::vector<MeshDraw> glows;       // shader "glow"
        std::vector<MeshDraw> effects;     // shader "particles"
        std::vector<MeshDraw> countdowns;  // mesh "321"
        std::vector<TrailDraw> trails;
    };

    std::vector<CameraPass> passes;  // by camera depth, then creation order
    bool canvasDrawn = false;        // some camera draws the widgets

    static SceneView collect(const engine::World& world, double now);
    static bool onLayer(int mask, int layer) { return layer >= 0 && layer < 32 && (unsigned(mask) >> layer & 1u); }
};

}  // namespace render
