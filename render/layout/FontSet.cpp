/*
 * Caches one atlas per weight and whole pixel size, baking it on the first request; references
 * handed out stay valid until trim() empties the cache.
 */
#include "render/layout/FontSet.h"

#include <algorithm>
#include <cmath>

namespace render {

FontSet::FontSet() : FontSet(FontAtlas::regularFontPath(), FontAtlas::boldFontPath()) {}

FontSet::FontSet(std::string regularPath, std::string boldPath)
    : regularPath_(std::move(regularPath)), boldPath_(std::move(boldPath)) {}

int FontSet::bakedSize(float pixelSize) {
    // Written as a negation so that NaN also lands here, before lround().
    if (!(pixelSize > 0)) return kMinPixels;
    return std::clamp(int(std::lround(pixelSize)), kMinPixels, kMaxPixels);
}

const FontAtlas& FontSet::atlas(bool bold, float pixelSize) {
    auto key = std::make_pair(bold, bakedSize(pixelSize));
    auto found = atlases_.find(key);
    if (found != atlases_.end()) return *found->second;
    auto made = std::make_unique<FontAtlas>(bold ? boldPath_ : regularPath_, float(key.second));
    return *atlases_.emplace(key, std::move(made)).first->second;
}

}  // namespace render

namespace render {

void FontSet::merge(FontSet&& other) {
    if (other.regularPath_ != regularPath_ || other.boldPath_ != boldPath_) return;
    // try_emplace leaves an atlas in place when its key exists here, so references already handed
    // out survive; clear() then destroys the duplicates.
    for (auto& [key, atlas] : other.atlases_) atlases_.try_emplace(key, std::move(atlas));
    other.atlases_.clear();
}

void FontSet::trim() {
    if (atlases_.size() < kMaxAtlases) return;
    atlases_.clear();
    ++generation_;
}

}  // namespace render
