// Checks a screenshot of the test ads in the window:
//   banners SHOT.png   both banners along the bottom of the picture, AdMob's blue on the left and
//                      AppLovin's orange on the right, each with its label in white
//   video SHOT.png     the full-screen test ad: its dark screen over the whole picture, the title
//                      and the countdown in white, AdMob's blue video in the middle, the close
//                      button in the top right corner, and no banner showing through
// Places are in the 720 x 1280 reference units of the interface, the picture filling the window.
// Prints what it found; exits 1 on the first thing missing.
#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Rgb {
    int r, g, b;
};

const Rgb kAdMob{26, 115, 232};
const Rgb kAppLovin{255, 140, 26};
const Rgb kAdScreen{14, 16, 24};
const Rgb kCloseButton{60, 64, 78};
const Rgb kWhite{255, 255, 255};

struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    Rgb at(int x, int y) const {
        const unsigned char* p = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
        return {p[0], p[1], p[2]};
    }
    // The share of pixels near a colour in a box given in reference units (centre, size).
    double share(float uiX, float uiY, float w, float h, Rgb colour, int tolerance = 10) const {
        const float sx = float(width) / 720, sy = float(height) / 1280;
        const int x0 = int((uiX - w / 2 + 360) * sx), x1 = int((uiX + w / 2 + 360) * sx);
        const int y0 = int((640 - uiY - h / 2) * sy), y1 = int((640 - uiY + h / 2) * sy);
        int near = 0, all = 0;
        for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
                const Rgb c = at(x, y);
                ++all;
                near += std::abs(c.r - colour.r) <= tolerance && std::abs(c.g - colour.g) <= tolerance &&
                        std::abs(c.b - colour.b) <= tolerance;
            }
        return all ? double(near) / all : 0;
    }
};

struct Expect {
    const char* what;
    float x, y, w, h;
    Rgb colour;
    double atLeast, atMost;
};

int check(const Shot& shot, const std::vector<Expect>& expects) {
    for (const Expect& e : expects) {
        const double found = shot.share(e.x, e.y, e.w, e.h, e.colour);
        std::printf("%s: %.0f%%\n", e.what, found * 100);
        if (found < e.atLeast || found > e.atMost) {
            std::printf("FAIL: %s: expected %.0f%% to %.0f%%\n", e.what, e.atLeast * 100, e.atMost * 100);
            return 1;
        }
    }
    std::printf("ok\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::string(argv[1]) != "banners" && std::string(argv[1]) != "video")) {
        std::fprintf(stderr, "usage: %s banners|video SHOT.png\n", argv[0]);
        return 2;
    }
    Shot shot;
    int channels = 0;
    unsigned char* pixels = stbi_load(argv[2], &shot.width, &shot.height, &channels, 3);
    if (!pixels) {
        std::printf("FAIL: cannot read %s\n", argv[2]);
        return 1;
    }
    shot.rgb.assign(pixels, pixels + size_t(shot.width) * size_t(shot.height) * 3);
    stbi_image_free(pixels);
    std::printf("size %dx%d\n", shot.width, shot.height);

    if (std::string(argv[1]) == "banners")
        return check(shot, {
                               {"AdMob's strip, bottom left", -180, -614, 340, 40, kAdMob, 0.6, 1},
                               {"its label", -180, -614, 340, 40, kWhite, 0.005, 0.4},
                               {"AppLovin's strip, bottom right", 180, -614, 340, 40, kAppLovin, 0.6, 1},
                               {"its label", 180, -614, 340, 40, kWhite, 0.005, 0.4},
                               {"the game above the strips", 0, -300, 700, 200, kAdMob, 0, 0.2},
                           });
    return check(shot, {
                           {"the ad's screen over the picture", 0, 0, 720, 1280, kAdScreen, 0.5, 1},
                           {"the title", 0, 420, 360, 100, kWhite, 0.1, 0.7},
                           {"the video", 0, 40, 560, 300, kAdMob, 0.7, 1},
                           {"the countdown", 0, -250, 160, 140, kWhite, 0.1, 0.8},
                           {"the close button", 250, 570, 120, 50, kCloseButton, 0.3, 1},
                           {"no banner through the ad", 0, -614, 720, 40, kAdScreen, 0.95, 1},
                       });
}
