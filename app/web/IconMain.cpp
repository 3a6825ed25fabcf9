// Draws the page's home-screen icons from the game's own ball: the first ball of the store, its
// mesh in its colour, on the page's theme colour; and the loading screen's background, the
// game's first background, small (the browser smooths it up, and it is soft anyway). Run by the
// build under Node.js:
//   node corvalin_icons.js CONFIG_JSON OUTPUT_DIR RRGGBB SIZE...
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "content/ContentLoader.h"
#include "render/capture/PngWriter.h"
#include "render/picture/BackgroundPicture.h"
#include "render/picture/BallIcon.h"
#include "render/scene/MeshCatalog.h"

namespace {

// Takes exactly six hex digits in either case, with no leading #. The check comes before stoul,
// which would also accept a sign, a 0x prefix or trailing text. FF8000 splits into 255, 128 and 0.
engine::Color colorFromHex(const std::string& hex) {
    if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        throw std::invalid_argument("theme colour: expected RRGGBB, got " + hex);
    const unsigned long value = std::stoul(hex, nullptr, 16);
    return engine::Color::from8bit(int(value >> 16 & 0xff), int(value >> 8 & 0xff), int(value & 0xff));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: corvalin_icons CONFIG_JSON OUTPUT_DIR RRGGBB SIZE...\n");
        return 2;
    }
    try {
        const ContentData content = ContentLoader::loadFile(argv[1]);
        if (content.balls.empty()) throw std::invalid_argument(std::string(argv[1]) + ": no ball to draw");
        const ContentData::Ball& first = content.balls.front();
        const engine::Color color{first.color.r, first.color.g, first.color.b, 1};
        const std::optional<render::Mesh> mesh = render::MeshCatalog::make(first.shape);
        if (!mesh) throw std::invalid_argument("no mesh named \"" + first.shape + "\" for the first ball");
        const engine::Color theme = colorFromHex(argv[3]);
        for (int i = 4; i < argc; ++i) {
            const int size = std::atoi(argv[i]);
            if (size < 16 || size > 2048) throw std::invalid_argument(std::string("icon size out of range: ") + argv[i]);
            const render::Picture icon = render::BallIcon::draw(*mesh, color, theme, size);
            const std::filesystem::path path =
                std::filesystem::path(argv[2]) / ("icon-" + std::to_string(size) + ".png");
            render::PngWriter::write(path, icon.width, icon.height, icon.rgba, false);
        }
        if (content.backgrounds.empty()) throw std::invalid_argument(std::string(argv[1]) + ": no background to draw");
        const render::Picture background = render::BackgroundPicture::make(content.backgrounds.front(), 72, 128);
        render::PngWriter::write(std::filesystem::path(argv[2]) / "loading-background.png", background.width,
                                 background.height, background.rgba, false);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "corvalin_icons: %s\n", e.what());
        return 1;
    }
    return 0;
}
