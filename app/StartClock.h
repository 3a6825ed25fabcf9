#pragma once
#include <chrono>

// The moment the program started (its static initialisation), for the start-up figure of --stats.
namespace StartClock {
std::chrono::steady_clock::time_point started();
double millisecondsSinceStart();
}  // namespace StartClock
