#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/fuzz/ContentFileFuzz.h"

namespace {

// The inputs the fuzzer found (and the shipped file as a seed): each must load or be refused
// with one line, never crash.
TEST(ContentFileFuzzTest, EveryKeptInputIsLoadedOrRefusedCleanly) {
    const std::filesystem::path dir = std::filesystem::path(CORVALIN_TEST_DATA).parent_path() / "fuzz" / "content";
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_NO_THROW(fuzzContentFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        ++inputs;
    }
    EXPECT_GE(inputs, 5) << "the kept inputs are in " << dir;
}

}  // namespace
