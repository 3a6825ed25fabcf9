#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "render/text/FontAtlas.h"

namespace render {

// The fonts the interface draws with, each baked at the pixel size it is drawn at (so text stays
// sharp at any window size), made on first use and kept.
class FontSet {
public:
    static constexpr int kMinPixels = 6;
    static constexpr int kMaxPixels = 256;

    // Paths default to the fonts the build found on this system.
    FontSet();
    FontSet(std::string regularPath, std::string boldPath);

    // The atlas for a pixel size, rounded and clamped to [kMinPixels, kMaxPixels]. Throws what
    // FontAtlas throws when the font file is missing or unreadable.
    const FontAtlas& atlas(bool bold, float pixelSize);
    static int bakedSize(float pixelSize);
    // Takes the atlases of another set of the same fonts (baked elsewhere, on another thread)
    // that this one does not have yet.
    void merge(FontSet&& other);
    std::size_t size() const { return atlases_.size(); }
    // Empties the cache when a window dragged through many sizes has filled it; call it between
    // frames only, as it ends the atlases handed out. generation() then grows, so whoever keeps
    // something per atlas knows to drop it.
    void trim();
    int generation() const { return generation_; }
    static constexpr std::size_t kMaxAtlases = 48;

private:
    std::string regularPath_, boldPath_;
    std::map<std::pair<bool, int>, std::unique_ptr<FontAtlas>> atlases_;
    int generation_ = 0;
};

}  // namespace render
