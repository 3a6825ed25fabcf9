#pragma once
#include <string>
#include <string_view>

#include "session/replay/Replay.h"

// The replay file: a small fixed header ("CVRP", the format version, the payload's length and a
// CRC-32 of what follows), then the payload compressed with zlib. The payload holds the header's
// fields, the frames as changes from the frame before (most frames change little), the events,
// and the result the recording game saw.
class ReplayCodec {
public:
    static constexpr char kMagic[4] = {'C', 'V', 'R', 'P'};
    static constexpr size_t kFixedHeaderBytes = 14;

    static std::string encode(const Replay& replay);
    // Throws ReplayError with one line: not a replay, damaged (checksum, length, a field out of
    // its range, bytes left over), another format version, beyond the limits.
    static Replay decode(std::string_view bytes);
};
