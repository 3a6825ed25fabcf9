/*
 * Shrinks a picture by averaging blocks of pixels, one level at a time. chain() feeds each result
 * of half() back in, so a level is made from the one just above it, not from the first.
 */
#include "render/picture/MipLevel.h"

#include <algorithm>

namespace render {

Picture MipLevel::half(const Picture& picture) {
    Picture out(std::max(picture.width / 2, 1), std::max(picture.height / 2, 1));
    // An odd side folds its last row or column into the pixel before.
    auto span = [](int at, int outSize, int inSize) {
        // Five columns become two: pixel 0 takes columns 0 and 1, pixel 1 takes 2 to 4. A side of
        // 1 stays on its single row or column.
        int first = std::min(at * 2, inSize - 1);
        int last = at == outSize - 1 ? inSize - 1 : std::min(first + 1, inSize - 1);
        return std::pair{first, last};
    };
    for (int y = 0; y < out.height; ++y) {
        auto [y0, y1] = span(y, out.height, picture.height);
        for (int x = 0; x < out.width; ++x) {
            auto [x0, x1] = span(x, out.width, picture.width);
            unsigned sum[4] = {}, weight = 0, count = 0;
            for (int sy = y0; sy <= y1; ++sy)
                for (int sx = x0; sx <= x1; ++sx) {
                    const std::uint8_t* px = picture.at(sx, sy);
                    for (int c = 0; c < 3; ++c) sum[c] += unsigned(px[c]) * px[3];
                    sum[3] += px[3];
                    weight += px[3];
                    ++count;
                }
            std::uint8_t* px = out.at(x, y);
            for (int c = 0; c < 3; ++c) {
                const std::uint8_t* corner = picture.at(x0, y0);
                // Where the whole block is transparent there is no weight to divide by, so the
                // first source pixel's colour is kept. Adding half the divisor rounds to nearest.
                px[c] = weight ? std::uint8_t((sum[c] + weight / 2) / weight) : corner[c];
            }
            px[3] = std::uint8_t((sum[3] + count / 2) / count);
        }
    }
    return out;
}

std::vector<Picture> MipLevel::chain(const Picture& picture) {
    // An 8 x 2 picture goes to 4 x 1, 2 x 1, then 1 x 1.
    std::vector<Picture> levels{picture};
    while (levels.back().width > 1 || levels.back().height > 1) levels.push_back(half(levels.back()));
    return levels;
}

}  // namespace render
