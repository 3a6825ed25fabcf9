#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// One fuzz input for the online board's request parsers: the first byte picks the parser (a new
// player's body, a score submission's body, an Authorization header, a board's query string
// "a=1&b=2"), the rest is what it reads. Returns what went wrong, or an empty text: only
// HttpErrors of 400, 401 or 413 with a message, and what is accepted keeps the rules (a cleaned
// name, a valid submission id, a replay within its limit, a count within its range).
std::string boardRequestFault(const uint8_t* data, size_t size);
// libFuzzer's form: aborts with the fault.
int fuzzBoardRequest(const uint8_t* data, size_t size);
