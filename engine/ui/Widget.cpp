/*
 * Gives a widget's centre and tests whether a point lies in its scaled rectangle, edges included.
 */
#include "engine/ui/Widget.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

float Widget::centerX() const { return transform().position().x; }
float Widget::centerY() const { return transform().position().y; }

bool Widget::contains(float uiX, float uiY) const {
    const Vec3 scale{transform().worldMatrix().m[0], transform().worldMatrix().m[5], 1};
    // Half sizes: width 100 at scale 2 reaches 100 units each way; fabs keeps a mirrored widget
    // hittable.
    float halfW = width * 0.5f * std::fabs(scale.x), halfH = height * 0.5f * std::fabs(scale.y);
    return std::fabs(uiX - centerX()) <= halfW && std::fabs(uiY - centerY()) <= halfH;
}

}  // namespace engine
