#pragma once
#include <string>

#include "content/ContentData.h"

// Reads the content file. Anything missing, mistyped or out of shape throws ContentError with
// one line naming the file, the key and what was expected; nothing is half-loaded.
class ContentLoader {
public:
    static ContentData loadFile(const std::string& path);
    static ContentData parse(const std::string& text, const std::string& fileName);
    static std::string defaultPath();
};
