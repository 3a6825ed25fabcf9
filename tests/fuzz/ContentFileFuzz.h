#pragma once
#include <cstddef>
#include <cstdint>

// Feeds one content file to the loader. A file the loader refuses must come back as one short
// line; anything else (a crash, another exception, a long or multi-line message) aborts, which
// is what a fuzzer reports and what the corpus test catches. Always returns 0.
int fuzzContentFile(const uint8_t* data, size_t size);
