#include "app/StartClock.h"

namespace {
// Set during static initialisation, before main runs.
const std::chrono::steady_clock::time_point kStarted = std::chrono::steady_clock::now();
}  // namespace

namespace StartClock {
std::chrono::steady_clock::time_point started() { return kStarted; }
double millisecondsSinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kStarted).count();
}
}  // namespace StartClock
