#include "tests/fuzz/ContentFileFuzz.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/ContentError.h"
#include "content/ContentLoader.h"

int fuzzContentFile(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        ContentLoader::parse(text, "content.json");
    } catch (const ContentError& e) {
        std::string message = e.what();
        if (message.find('\n') != std::string::npos || message.size() > 400) {
            std::fprintf(stderr, "content error is not one short line: %.400s\n", message.c_str());
            std::abort();
        }
    }
    return 0;
}
