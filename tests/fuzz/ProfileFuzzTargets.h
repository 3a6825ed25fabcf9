#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Fuzz targets for the player's profile. Each takes any bytes and returns what went wrong, or an
// empty text when the game handled them as it must: no crash, a playable profile, nothing lost.
// The fuzz* wrappers are the libFuzzer entry points (they abort on a fault); the test suite
// feeds the *Fault functions the inputs kept under tests/fuzz/<target>/.

// The bytes as the profile record stored under "gdata".
std::string profileRecordFault(const uint8_t* data, size_t size);
int fuzzProfileRecord(const uint8_t* data, size_t size);

// The bytes as the whole preference store file, prefs.json.
std::string preferenceStoreFileFault(const uint8_t* data, size_t size);
int fuzzPreferenceStoreFile(const uint8_t* data, size_t size);
