// Checks a screenshot of the game in play: portrait, a real picture (not blank, not one colour),
// the level's background, the tower's pieces on both sides of the column and the ball in front.
// Drawn objects are told apart from the background by regenerating the background picture, which
// the renderer draws pixel for pixel. Prints what it found; exits 1 on the first missing thing.
#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "content/ContentLoader.h"
#include "render/picture/BackgroundPicture.h"

namespace {

struct Rgb {
    int r, g, b;
};

struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    Rgb at(int x, int y) const {
        const unsigned char* p = &rgb[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3];
        return {p[0], p[1], p[2]};
    }
};

int fail(const std::string& what) {
    std::printf("FAIL: %s\n", what.c_str());
    return 1;
}

int channelSpread(Rgb c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}

bool near(Rgb a, const unsigned char* b, int tolerance) {
    return std::abs(a.r - b[0]) <= tolerance && std::abs(a.g - b[1]) <= tolerance && std::abs(a.b - b[2]) <= tolerance;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SCREENSHOT.png CONTENT.json\n", argv[0]);
        return 2;
    }
    Shot shot;
    int channels = 0;
    unsigned char* pixels = stbi_load(argv[1], &shot.width, &shot.height, &channels, 3);
    if (!pixels) return fail(std::string("cannot read ") + argv[1]);
    shot.rgb.assign(pixels, pixels + std::size_t(shot.width) * std::size_t(shot.height) * 3);
    stbi_image_free(pixels);
    std::printf("size %dx%d\n", shot.width, shot.height);
    if (shot.width != 540 || shot.height != 960) return fail("expected the default portrait 540x960");

    // Not blank, not a single colour.
    std::map<int, int> colours;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            Rgb c = shot.at(x, y);
            ++colours[(c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3)];
        }
    int commonest = 0;
    for (auto& [key, count] : colours) commonest = std::max(commonest, count);
    std::printf("colours %zu, commonest covers %.1f%%\n", colours.size(), 100.0 * commonest / (shot.width * shot.height));
    if (colours.size() < 300) return fail("too few colours: a blank or flat frame");
    if (commonest > shot.width * shot.height / 2) return fail("one colour covers half the frame");

    // Which level background is behind the scene: the one most pixels match.
    ContentData content = ContentLoader::loadFile(argv[2]);
    std::string backgroundName;
    render::Picture background;
    int bestMatches = -1;
    for (const std::string& name : content.backgrounds) {
        render::Picture candidate = render::BackgroundPicture::make(name, shot.width, shot.height);
        int matches = 0;
        for (int y = 0; y < shot.height; y += 4)
            for (int x = 0; x < shot.width; x += 4) matches += near(shot.at(x, y), candidate.at(x, y), 3);
        if (matches > bestMatches) {
            bestMatches = matches;
            backgroundName = name;
            background = std::move(candidate);
        }
    }
    int samples = (shot.width / 4) * (shot.height / 4);
    std::printf("background %s shows in %.1f%% of the frame\n", backgroundName.c_str(), 100.0 * bestMatches / samples);
    if (bestMatches < samples / 10) return fail("no level background behind the scene");

    // Drawn objects: pixels well away from the background.
    auto drawn = [&](int x, int y) { return !near(shot.at(x, y), background.at(x, y), 24); };

    // The tower: strongly coloured pieces left and right of the column, over the lower frame.
    int left = 0, right = 0, band = 0;
    for (int y = shot.height * 35 / 100; y < shot.height * 95 / 100; ++y)
        for (int x = shot.width * 15 / 100; x < shot.width * 85 / 100; ++x) {
            ++band;
            Rgb c = shot.at(x, y);
            if (!drawn(x, y) || channelSpread(c) < 70) continue;
            if (x < shot.width * 40 / 100)
                ++left;
            else if (x > shot.width * 60 / 100)
                ++right;
        }
    std::printf("tower pieces: %d pixels left of the column, %d right\n", left, right);
    if (left < band / 20 || right < band / 20) return fail("the tower's pieces are missing on a side");

    // The ball: a bright, nearly white shape in front of the column, above the middle.
    int ball = 0;
    for (int y = shot.height * 15 / 100; y < shot.height * 60 / 100; ++y)
        for (int x = shot.width * 38 / 100; x < shot.width * 62 / 100; ++x) {
            Rgb c = shot.at(x, y);
            if (drawn(x, y) && std::min({c.r, c.g, c.b}) >= 190 && channelSpread(c) <= 45) ++ball;
        }
    std::printf("ball: %d pixels\n", ball);
    if (ball < 300) return fail("no ball in front of the tower");
    std::printf("ok\n");
    return 0;
}
