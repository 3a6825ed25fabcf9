#pragma once
#include <array>
#include <string_view>

// The names a content file may use for what the code makes itself: the ball meshes, the particle
// looks of the store's effects and the synthesised sound clips. The renderer and the synthesiser
// provide each of these (their tests check it); anything else would be drawn or played as nothing.
struct ContentNames {
    static constexpr std::array<std::string_view, 9> ballShapes = {
        "ball_sphere", "ball_cube", "ball_icosahedron", "ball_octahedron", "ball_star",
        "ball_torus",  "ball_egg",  "ball_capsule",     "ball_dodecahedron"};
    static constexpr std::array<std::string_view, 6> effectKinds = {"none",  "sparks", "bubbles",
                                                                    "flame", "stars",  "rainbow"};
    static constexpr std::array<std::string_view, 8> soundClips = {"bounce",  "clipTrap", "failed", "floorBreak",
                                                                   "speedUp", "diamond",  "button", "daySign"};
    static constexpr std::array<std::string_view, 1> musicLoops = {"bg"};
};
