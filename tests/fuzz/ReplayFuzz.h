#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// One fuzz input for the replay reader: the bytes as a replay file, or after a 'P' a payload
// that is put in a file with the right header and checksum. The codec decodes them; a
// replay it accepts must encode to one that decodes the same, and one whose inputs also pass the
// verifier's check is played for at most kMaxFramesPlayed frames. Returns what went wrong, or an
// empty text: nothing but a one-line ReplayError thrown, no crash, no hang.
std::string replayFileFault(const uint8_t* data, size_t size);
// libFuzzer's form: aborts with the fault.
int fuzzReplayFile(const uint8_t* data, size_t size);
