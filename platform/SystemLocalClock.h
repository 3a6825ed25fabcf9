#pragma once

#include "platform/LocalClock.h"

namespace platform {

// The machine's clock read in its local time zone (TZ or /etc/localtime), with the system clock's
// sub-second part.
class SystemLocalClock final : public LocalClock {
public:
    SystemLocalClock();
    int64_t nowTicks() const override;
};

}  // namespace platform
