#pragma once

#include "engine/math/Color.h"
#include "render/mesh/Mesh.h"
#include "render/picture/Picture.h"

namespace render {

// The game's ball drawn in software for the page's home-screen icons: the mesh seen from the
// front, lit per pixel with the scene's light and the ball's surface, smoothed edges, on a square
// of the background colour. The ball fills `fill` of the icon's width, so a launcher's round
// mask (the middle 80%) never cuts it.
class BallIcon {
public:
    static Picture draw(const Mesh& ball, engine::Color color, engine::Color background, int size,
                        float fill = 0.62f);
};

}  // namespace render
