#pragma once

#include "platform/FileDownload.h"

namespace platform {

// The browser's download of a file made in the page: a Blob behind an <a download> clicked at once.
class BrowserDownload final : public FileDownload {
public:
    bool download(const std::string& fileName, std::string_view bytes, const std::string& mimeType) override;
};

}  // namespace platform
