/*
 * Places the game's picture in the framebuffer and converts cursor positions and sizes between
 * window units, framebuffer pixels and the game's units. fit() or fill() gives the rectangle; the
 * cursor and game conversions take one as their view. Empty sizes give an empty rectangle or a
 * neutral factor instead of a division by zero.
 */
#include "render/layout/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace render {

PixelRect Letterbox::fit(int fbWidth, int fbHeight) {
    if (fbWidth <= 0 || fbHeight <= 0) return {};
    PixelRect r;
    // Integer comparison: exact for the common sizes, no float ties at the boundary.
    if (long(fbWidth) * kAspectHeight > long(fbHeight) * kAspectWidth) {
        r.height = fbHeight;
        // 1920 by 1080 gives 607.5, rounded to 608, and bars of 656 either side.
        r.width = int(std::lround(double(fbHeight) * kAspectWidth / kAspectHeight));
    } else {
        r.width = fbWidth;
        r.height = int(std::lround(double(fbWidth) * kAspectHeight / kAspectWidth));
    }
    r.x = (fbWidth - r.width) / 2;
    r.y = (fbHeight - r.height) / 2;
    return r;
}

PixelRect Letterbox::fill(int fbWidth, int fbHeight) {
    if (fbWidth <= 0 || fbHeight <= 0) return {};
    if (long(fbWidth) * kAspectHeight > long(fbHeight) * kAspectWidth) return fit(fbWidth, fbHeight);
    return {0, 0, fbWidth, fbHeight};
}

void Letterbox::cursorToViewport(double cursorX, double cursorY, int windowWidth, int windowHeight,
                                 int fbWidth, int fbHeight, float& outX, float& outY) {
    cursorToViewport(cursorX, cursorY, windowWidth, windowHeight, fbWidth, fbHeight, fit(fbWidth, fbHeight), outX,
                     outY);
}

void Letterbox::cursorToViewport(double cursorX, double cursorY, int windowWidth, int windowHeight,
                                 int fbWidth, int fbHeight, const PixelRect& view, float& outX, float& outY) {
    double sx = windowWidth > 0 ? double(fbWidth) / windowWidth : 1.0;
    double sy = windowHeight > 0 ? double(fbHeight) / windowHeight : 1.0;
    double fbX = cursorX * sx;
    // Turn y up before taking off the view's origin, which is counted from the bottom.
    double fbYUp = double(fbHeight) - cursorY * sy;
    outX = float(fbX - view.x);
    outY = float(fbYUp - view.y);
}

float Letterbox::pixelsPerScreenUnit(double windowWidth, double framebufferWidth) {
    if (windowWidth <= 0 || framebufferWidth <= 0) return 1;
    return float(framebufferWidth / windowWidth);
}

int Letterbox::gameHeight(const PixelRect& view) {
    if (view.empty()) return kGameHeight;
    // A 1080 by 2400 view gives 540 * 2400 / 1080 = 1200. Heights up to 969, shorter views
    // included, become 960; the cap is 3840.
    const long height = std::lround(double(kGameWidth) * view.height / view.width);
    // A 9:16 view rounded to whole pixels is still 9:16; only a taller screen is taller.
    return height <= kGameHeight * 101 / 100 ? kGameHeight : int(std::min<long>(height, 4 * kGameHeight));
}

float Letterbox::gameUnitsPerPixel(const PixelRect& view) {
    return view.width > 0 ? float(kGameWidth) / float(view.width) : 1.0f;
}

}  // namespace render
