/*
 * Checks a picture's size, turns its rows over if asked, encodes it as PNG in memory and only then
 * replaces the target file. Because encoding comes before any file access, a bad size or a failed
 * encoding throws with the target untouched.
 */
#include "render/capture/PngWriter.h"

#include <stb_image_write.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/files/AtomicFile.h"

namespace render {
namespace {

// Callback for stb_image_write; context is the vector that write passes in. Appending keeps the
// result right however many pieces the encoder delivers.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// Needs exactly height * stride bytes, which write has checked before. With height 3, output row 0
// comes from input row 2, row 1 from itself and row 2 from row 0.
std::vector<std::uint8_t> flippedRows(std::span<const std::uint8_t> rgba, int width, int height) {
    std::size_t stride = std::size_t(width) * 4;
    std::vector<std::uint8_t> flipped(rgba.size());
    for (int row = 0; row < height; ++row) {
        auto from = rgba.begin() + std::ptrdiff_t(std::size_t(height - 1 - row) * stride);
        std::copy(from, from + std::ptrdiff_t(stride),
                  flipped.begin() + std::ptrdiff_t(std::size_t(row) * stride));
    }
    return flipped;
}

}  // namespace

void PngWriter::write(const std::filesystem::path& path, int width, int height,
                      std::span<const std::uint8_t> rgba, bool flipVertically) {
    const std::string where = path.string();
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535) {
        throw std::invalid_argument("png: bad size " + std::to_string(width) + "x" + std::to_string(height) +
                                    " for " + where);
    }
    std::size_t expected = std::size_t(width) * std::size_t(height) * 4;
    if (rgba.size() != expected) {
        throw std::invalid_argument("png: " + std::to_string(rgba.size()) + " bytes of pixels, expected " +
                                    std::to_string(expected) + " for " + where);
    }
    // Declared outside the if because rgba then points into it and must stay valid until the
    // encoding is done.
    std::vector<std::uint8_t> flipped;
    if (flipVertically) {
        flipped = flippedRows(rgba, width, height);
        rgba = flipped;
    }
    std::vector<std::uint8_t> encoded;
    // The last argument is the row stride in bytes, with no padding between rows; zero is returned
    // on failure.
    if (!stbi_write_png_to_func(appendBytes, &encoded, width, height, 4, rgba.data(), width * 4)) {
        throw std::runtime_error("png: cannot encode " + where);
    }
    platform::AtomicFile::replace(path, std::string_view(reinterpret_cast<const char*>(encoded.data()), encoded.size()));
}

}  // namespace render
