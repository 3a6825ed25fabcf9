#pragma once
#include <cstdint>
#include <filesystem>
#include <span>

namespace render {

// Writes RGBA pictures (screen captures) as PNG files.
class PngWriter {
public:
    // `rgba` holds width * height * 4 bytes, top row first unless flipVertically (GL reads the
    // framebuffer bottom row first). Throws std::invalid_argument for a size that does not match
    // and std::runtime_error naming the path when the file cannot be written. The file is replaced
    // whole (platform::AtomicFile): a failed write leaves the old file as it was and no partial
    // one, and a target that is not a regular file (a link, a device) is refused.
    static void write(const std::filesystem::path& path, int width, int height,
                      std::span<const std::uint8_t> rgba, bool flipVertically);
};

}  // namespace render
