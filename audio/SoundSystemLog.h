#pragma once

namespace audio {

// Stops the sound system below OpenAL from reporting each device it cannot open on standard
// error: a machine without sound says so in the output's one log line.
void quietSoundSystemLog();

}  // namespace audio
