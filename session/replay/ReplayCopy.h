#pragma once
#include <cstdint>
#include <string>

#include "platform/FileDownload.h"
#include "platform/LastGameCopy.h"

class GameSession;

// The session's game so far as a replay file, handed to the player by the platform's download
// (the settings screen's "COPY LAST GAME" on the page), named by when the session began.
class ReplayCopy final : public platform::LastGameCopy {
public:
    static constexpr const char* kMimeType = "application/octet-stream";

    ReplayCopy(const GameSession& session, platform::FileDownload& download) : session_(session), download_(download) {}

    void copy() override;
    // "corvalin-YYYYMMDD-HHMMSS.cvr" of the local time the session began.
    static std::string fileName(int64_t startTicks);

private:
    const GameSession& session_;
    platform::FileDownload& download_;
};
