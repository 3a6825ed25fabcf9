/*
 * Fits the reference screen into the viewport by one scale, the smaller axis ratio, which the
 * conversions to pixels and back to UI units share.
 */
#include "render/layout/UiMetrics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Widget.h"

namespace render {

UiMetrics::UiMetrics(int viewportWidth, int viewportHeight)
    : width_(viewportWidth),
      height_(viewportHeight),
      scale_(std::min(float(viewportWidth) / kReferenceWidth, float(viewportHeight) / kReferenceHeight)) {}

Box UiMetrics::toPixels(const Box& ui) const {
    return {toPixelX(ui.centerX), toPixelY(ui.centerY), ui.halfWidth * scale_, ui.halfHeight * scale_};
}

Box UiMetrics::toScreenIfFullPage(const Box& ui) const {
    const bool fullPage = ui.left() <= -kReferenceWidth / 2 && ui.right() >= kReferenceWidth / 2 &&
                          ui.bottom() <= -kReferenceHeight / 2 && ui.top() >= kReferenceHeight / 2;
    // An empty viewport gives scale 0, which the next line would divide by.
    if (!fullPage || scale_ <= 0) return ui;
    const float halfWidth = float(width_) * 0.5f / scale_, halfHeight = float(height_) * 0.5f / scale_;
    // Adding the centre's offset keeps an off-centre box reaching both edges: at 720 x 1600,
    // centerY 10 and halfHeight 650 give 810, spanning -800 to 820.
    return {ui.centerX, ui.centerY, std::max(ui.halfWidth, halfWidth + std::fabs(ui.centerX)),
            std::max(ui.halfHeight, halfHeight + std::fabs(ui.centerY))};
}

Box UiMetrics::widgetBox(const engine::Widget& widget) {
    const engine::Mat4& m = widget.transform().worldMatrix();
    // The absolute value keeps half sizes non-negative under a mirroring scale.
    return {widget.centerX(), widget.centerY(), widget.width * 0.5f * std::fabs(m.m[0]),
            widget.height * 0.5f * std::fabs(m.m[5])};
}

}  // namespace render
