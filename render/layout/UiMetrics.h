#pragma once

namespace engine {
class Widget;
}

namespace render {

// A rectangle by its centre and half sizes, in whatever units the caller works in.
struct Box {
    float centerX = 0, centerY = 0, halfWidth = 0, halfHeight = 0;

    float left() const { return centerX - halfWidth; }
    float right() const { return centerX + halfWidth; }
    float bottom() const { return centerY - halfHeight; }
    float top() const { return centerY + halfHeight; }
};

// The user interface is laid out on a 720 x 1280 reference screen centred on (0, 0), y up; the
// viewport shows it whole, as large as it fits and centred (a phone's taller screen has room
// above and below it).
class UiMetrics {
public:
    static constexpr float kReferenceWidth = 720;
    static constexpr float kReferenceHeight = 1280;

    UiMetrics(int viewportWidth, int viewportHeight);

    float pixelsPerUnit() const { return scale_; }
    float toPixelX(float uiX) const { return float(width_) * 0.5f + uiX * scale_; }
    float toPixelY(float uiY) const { return float(height_) * 0.5f + uiY * scale_; }
    Box toPixels(const Box& ui) const;
    // A box over the whole reference (a page's shade or backdrop) grows to the whole screen, so
    // a taller screen has no bright bands above and below it; any other box is as it is.
    Box toScreenIfFullPage(const Box& ui) const;

    // A widget's rectangle in UI units, as the pointer's hit test sees it: centred on its
    // object's position and scaled by its world scale.
    static Box widgetBox(const engine::Widget& widget);

private:
    int width_, height_;
    float scale_;
};

}  // namespace render
