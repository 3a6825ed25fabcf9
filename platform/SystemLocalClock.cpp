#include "platform/SystemLocalClock.h"

#include <time.h>

namespace platform {

SystemLocalClock::SystemLocalClock() {
    tzset();
}

int64_t SystemLocalClock::nowTicks() const {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    // tm_gmtoff is the zone's offset from UTC at that instant, summer time included.
    const int64_t localSeconds = static_cast<int64_t>(now.tv_sec) + local.tm_gmtoff;
    return kUnixEpochTicks + localSeconds * kTicksPerSecond + now.tv_nsec / 100;
}

}  // namespace platform
