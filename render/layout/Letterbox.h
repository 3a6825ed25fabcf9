#pragma once

namespace render {

// A rectangle of the framebuffer in pixels, GL style: x, y from the bottom left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelRect&) const = default;
};

// The game is a portrait 9:16 picture; in a window of any other shape it gets bars on the long
// side.
class Letterbox {
public:
    static constexpr int kAspectWidth = 9;
    static constexpr int kAspectHeight = 16;

    // The largest centred 9:16 rectangle inside a framebuffer; empty for an empty framebuffer.
    static PixelRect fit(int framebufferWidth, int framebufferHeight);
    // A phone's screen, taller than 9:16, filled whole (the cameras see more above and below and
    // the interface stays centred); a wider one gets bars left and right, as fit.
    static PixelRect fill(int framebufferWidth, int framebufferHeight);

    // A cursor position in window coordinates (GLFW's: origin top left, y down, in screen
    // units that may differ from framebuffer pixels on high-DPI screens) to viewport pixels
    // with y up from the viewport's bottom. Outside the viewport gives values beyond its edges.
    static void cursorToViewport(double cursorX, double cursorY, int windowWidth, int windowHeight,
                                 int framebufferWidth, int framebufferHeight, float& outX, float& outY);
    // The same for a viewport other than fit's.
    static void cursorToViewport(double cursorX, double cursorY, int windowWidth, int windowHeight,
                                 int framebufferWidth, int framebufferHeight, const PixelRect& view, float& outX,
                                 float& outY);

    // The game's own screen: kGameWidth units across at any pixel size, so that neither the
    // window's size nor the screen's density reaches the game (its layout and the pointer work in
    // these units), and as tall as the view's shape: 960 for a 9:16 picture (within a few pixels
    // of rounding), more for a taller phone's.
    static constexpr int kGameWidth = 540;
    static constexpr int kGameHeight = 960;
    static int gameHeight(const PixelRect& view);
    // Viewport pixels to the game's screen units.
    static float gameUnitsPerPixel(const PixelRect& view);

    // Framebuffer pixels to one unit of the window (a screen coordinate, a CSS pixel): what the
    // pointer's distances are divided by to be the same on every screen density. 1 when unknown.
    static float pixelsPerScreenUnit(double windowWidth, double framebufferWidth);
};

}  // namespace render
