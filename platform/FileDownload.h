#pragma once
#include <string>
#include <string_view>

namespace platform {

// Hands a file to the player to keep where their system keeps downloads (a browser's download).
// A platform without one has none; what offers files to keep is then left out.
class FileDownload {
public:
    virtual ~FileDownload() = default;
    // False, with the reason logged, when the file could not be handed over.
    virtual bool download(const std::string& fileName, std::string_view bytes, const std::string& mimeType) = 0;
};

}  // namespace platform
