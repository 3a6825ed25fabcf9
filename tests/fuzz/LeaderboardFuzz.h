#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// One fuzz input for the leaderboard of this machine: the bytes up to the first '\n' are the login
// name (USER), the rest is the board's file, leaderboard.json (none when empty). The board is read,
// a score is reported under the login name and the board is drawn. Returns what went wrong, or an
// empty text: no exception, every name kept and drawn valid and cut, the report answered once
// and, when it succeeded, on the board; a file the game wrote reads back without complaint.
std::string leaderboardFault(const uint8_t* data, size_t size);
// libFuzzer's form: aborts with the fault.
int fuzzLeaderboard(const uint8_t* data, size_t size);
