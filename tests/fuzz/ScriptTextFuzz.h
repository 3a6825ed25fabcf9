#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The script parser under arbitrary bytes. The unit tests feed it the seed inputs of
// tests/fuzz/script/; a libFuzzer main only has to call fuzzScriptText.

// What is wrong with the parser's answer to these bytes; empty when it holds up.
std::string scriptTextProblem(const uint8_t* data, size_t size);

// libFuzzer's contract: returns 0, aborts (so the fuzzer keeps the input) on a problem.
int fuzzScriptText(const uint8_t* data, size_t size);
