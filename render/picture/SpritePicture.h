#pragma once
#include <string_view>
#include <vector>

#include "render/picture/Picture.h"

namespace render {

// The interface's pictures, drawn in code as white shapes with soft edges (an image's colour
// tints them): "circle", "ring", "star", "diamond", "heart", "play", "pause", "close", "check",
// "back", "home", "lock", "video", "sound", "leaderboard", "share", "settings", "gift", "store".
class SpritePicture {
public:
    static constexpr int kSize = 128;

    static const std::vector<std::string_view>& names();
    static bool has(std::string_view name);
    // An empty picture for a name that is no sprite.
    static Picture make(std::string_view name, int size = kSize);
};

}  // namespace render
