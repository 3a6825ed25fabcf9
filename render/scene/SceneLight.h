#pragma once
#include <string_view>

#include "engine/math/Vec3.h"

namespace render {

// From above, a little left and in front: tops bright, the walls facing the camera in half light.
inline engine::Vec3 sceneLightDirection() { return engine::Vec3{-0.35f, 1.0f, 0.35f}.normalized(); }

// How shiny a lit surface is: the ball glossy, the pieces satin.
struct Surface {
    float specular, shininess, rim;
};

inline Surface surfaceOf(std::string_view shader) {
    if (shader == "ball") return {0.55f, 40, 0.35f};
    if (shader == "piece") return {0.22f, 20, 0.12f};
    return {0.3f, 24, 0.15f};
}

}  // namespace render
