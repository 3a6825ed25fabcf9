#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// One fuzz input for the AppLovin adapter's event texts: the bytes, split at '\n', are the texts
// the network sends after the adapter has shown a video. Returns 0; aborts with a message when a
// rule breaks, as a libFuzzer target does (LLVMFuzzerTestOneInput can call it as it is).
int fuzzAdEventText(const uint8_t* data, size_t size);

// The same run, returning the first rule broken (empty: none), for tests.
std::string adEventTextViolation(const uint8_t* data, size_t size);
