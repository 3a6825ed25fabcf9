#pragma once
#include "engine/core/Component.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"

namespace engine {

// A perspective or orthographic camera looking down its object's -z axis. Screen points are in
// pixels with y up from the bottom; z is the distance in front of the camera.
class Camera final : public Behaviour<Camera> {
public:
    bool orthographic = false;
    float fieldOfView = 60.0f;       // vertical, degrees
    float orthographicSize = 5.0f;   // half height in world units
    float nearClip = 0.1f;
    float farClip = 100.0f;
    int cullingLayerMask = ~0;       // render layers this camera draws
    int depth = 0;                   // draw order, lower first

    Mat4 viewMatrix() const;
    // A screen narrower than the game's 9:16 keeps the 9:16 picture's width and sees more above
    // and below (a phone taller than the picture): the view's height grows by this factor.
    static float heightScale(float aspect);
    // The world's height the screen shows at a distance in front (orthographic: at any).
    float viewHeight(float distance, float aspect) const;
    Mat4 projectionMatrix(float aspect) const;
    Vec3 worldToScreenPoint(const Vec3& world, int screenWidth, int screenHeight) const;
    Vec3 screenToWorldPoint(const Vec3& screen, int screenWidth, int screenHeight) const;
    // Where an orthographic camera shows the interface canvas (UI units, 1280 of them filling its
    // height): a plane one unit in front of it. Meshes under widgets are drawn through this, so a
    // store preview stands where its cell is.
    Mat4 canvasMatrix() const;
};

}  // namespace engine
