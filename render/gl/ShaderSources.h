#pragma once
#include <string>

namespace render {

// The renderer's shaders. The bodies keep to what GLSL ES 3.00 also accepts, so the browser
// build only swaps the version line.
struct ShaderSources {
    static std::string header();
    static std::string litVertex();
    static std::string litFragment();
    static std::string backgroundVertex();
    static std::string backgroundFragment();
    static std::string glowVertex();
    static std::string glowFragment();
    static std::string particleVertex();
    static std::string particleFragment();
    static std::string trailVertex();
    static std::string trailFragment();
    static std::string uiVertex();
    static std::string uiFragment();
};

}  // namespace render
