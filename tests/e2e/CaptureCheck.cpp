// Checks the pause screen's PHOTO in the window: the picture is the game as it stands under the
// pause screen, without its shade and card, and the frames after it flash white (when a frame of
// the flash is given). Compared
// against the frame that shows the pause screen itself: where the shade alone covers the game that
// frame is the picture darkened by the shade, where the card covers it the card over the picture.
// Prints what it found; exits 1 on the first thing that does not hold.
#include <stb_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The pause screen's shade and card (content/PanelKit.cpp, content/MainPanels.cpp).
constexpr float kShadeAlpha = 0.55f;
constexpr float kCardAlpha = 0.85f;
constexpr float kCard[3] = {0.07f, 0.08f, 0.13f};

struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int y) const { return &rgb[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3]; }
    double luminance() const {
        double sum = 0;
        for (unsigned char c : rgb) sum += c;
        return sum / double(rgb.size());
    }
};

bool load(const char* path, Shot& shot) {
    int channels = 0;
    unsigned char* pixels = stbi_load(path, &shot.width, &shot.height, &channels, 3);
    if (!pixels) return false;
    shot.rgb.assign(pixels, pixels + std::size_t(shot.width) * std::size_t(shot.height) * 3);
    stbi_image_free(pixels);
    return true;
}

int fail(const std::string& what) {
    std::printf("FAIL: %s\n", what.c_str());
    return 1;
}

struct Region {
    const char* what;
    int x0, y0, x1, y1;  // pixels of the 540 x 960 frame, top row 0
    bool underCard;
};

// The share of a region's pixels where the pause frame is the picture under the shade (and card).
double matching(const Shot& photo, const Shot& paused, const Region& r) {
    int matches = 0, count = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            bool same = true;
            for (int c = 0; c < 3; ++c) {
                float expected = float(photo.at(x, y)[c]) * (1 - kShadeAlpha);
                if (r.underCard) expected = kCard[c] * 255 * kCardAlpha + expected * (1 - kCardAlpha);
                same = same && std::fabs(float(paused.at(x, y)[c]) - expected) <= 6;
            }
            matches += same;
            ++count;
        }
    return double(matches) / count;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s PHOTO.png PAUSED.png [FLASH.png]\n", argv[0]);
        return 2;
    }
    const bool flashGiven = argc == 4;
    Shot photo, paused, flash;
    if (!load(argv[1], photo)) return fail(std::string("cannot read the photo ") + argv[1]);
    if (!load(argv[2], paused)) return fail(std::string("cannot read ") + argv[2]);
    if (flashGiven && !load(argv[3], flash)) return fail(std::string("cannot read ") + argv[3]);
    for (const Shot* s : {&photo, &paused})
        if (s->width != 540 || s->height != 960) return fail("expected the default portrait 540x960 frames");

    // Away from the widgets on the card, the moving hint and the banners.
    const Region regions[] = {
        {"the game's display above the card", 0, 0, 540, 130, false},
        {"the left edge beside the card", 0, 150, 25, 840, false},
        {"the card left of its buttons", 40, 330, 125, 700, true},
        {"the card right of its buttons", 415, 330, 500, 700, true},
    };
    for (const Region& r : regions) {
        const double share = matching(photo, paused, r);
        std::printf("%s: %.1f%% of the pause frame is the photo under the pause screen\n", r.what, 100 * share);
        if (share < 0.95) return fail(std::string("the photo is not the game under the pause screen at ") + r.what);
    }
    if (flashGiven) {
        if (flash.width != paused.width || flash.height != paused.height) return fail("the flash frame's size differs");
        const double before = paused.luminance(), after = flash.luminance();
        std::printf("mean level: paused %.1f, flashing %.1f\n", before, after);
        if (after < before + 60) return fail("no white flash after the photo");
    }
    std::printf("ok\n");
    return 0;
}
