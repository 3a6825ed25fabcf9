// libFuzzer's entry point for one harness of tests/fuzz/, named by the build (CORVALIN_FUZZ_TARGET).
// The harness aborts on a fault; libFuzzer keeps the input that did it.
#include <cstddef>
#include <cstdint>

int CORVALIN_FUZZ_TARGET(const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return CORVALIN_FUZZ_TARGET(data, size); }
