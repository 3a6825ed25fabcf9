#pragma once
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "render/layout/FontSet.h"
#include "render/picture/Picture.h"

namespace engine {
class World;
}

namespace render {

// What the renderer otherwise makes on the CPU the first time it draws a scene: the font atlases
// of its interface text, its interface pictures with their smaller levels, and its backgrounds at
// the viewport's size. Needs no GL, so it is made on another thread while the window and its
// context open (Mesa takes a good 80 ms for that), then handed to the renderer. Whatever a later
// frame needs that is not here is made on first use as before.
struct PreparedPictures {
    using BackgroundKey = std::tuple<std::string, int, int>;  // name, width, height

    FontSet fonts;
    std::map<std::string, std::vector<Picture>, std::less<>> sprites;  // from full size down to 1 x 1
    std::map<BackgroundKey, Picture> backgrounds;

    // For the world as it stands, drawn into a framebuffer of this size. Reads the world only.
    static PreparedPictures make(const engine::World& world, int framebufferWidth, int framebufferHeight);
};

}  // namespace render
