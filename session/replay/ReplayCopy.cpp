/*
 * Encodes the session's replay, names it by its starting clock time and hands it to the download;
 * if that returns false, a line in the log says so.
 */
#include "session/replay/ReplayCopy.h"

#include "engine/util/Log.h"
#include "platform/LocalClock.h"
#include "session/GameSession.h"
#include "session/replay/ReplayCodec.h"

void ReplayCopy::copy() {
    const Replay replay = session_.replay();
    const std::string name = fileName(replay.header.clockTicks);
    if (!download_.download(name, ReplayCodec::encode(replay), kMimeType))
        engine::Log::line("copy last game: " + name + " could not be downloaded");
}

std::string ReplayCopy::fileName(int64_t startTicks) {
    return "corvalin-" + platform::fileTimeStamp(startTicks) + ".cvr";
}
