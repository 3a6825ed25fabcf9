#pragma once
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace render {
class FontAtlas;
}

// A plain RGBA picture drawn in software, for the designers' pictures (a tower unrolled, a
// difficulty curve). Pixels are top row first; anything drawn outside is clipped.
class Canvas {
public:
    Canvas(int width, int height, engine::Color background);

    int width() const { return width_; }
    int height() const { return height_; }
    engine::Color at(int x, int y) const;

    void fillRect(float x, float y, float w, float h, engine::Color c);
    void frameRect(float x, float y, float w, float h, engine::Color c, float thickness = 1);
    void line(float x0, float y0, float x1, float y1, engine::Color c, float thickness = 1);
    void disc(float cx, float cy, float radius, engine::Color c);
    void triangle(float x0, float y0, float x1, float y1, float x2, float y2, engine::Color c);
    // The text's top left at (x, y); returns its width in pixels.
    float text(const render::FontAtlas& font, float x, float y, std::string_view utf8, engine::Color c);
    static float textWidth(const render::FontAtlas& font, std::string_view utf8);

    // Throws std::runtime_error naming the file when it cannot be written.
    void writePng(const std::filesystem::path& path) const;

private:
    void blend(int x, int y, engine::Color c, float coverage);

    int width_, height_;
    std::vector<float> rgb_;  // 3 floats a pixel, 0 to 1
};
