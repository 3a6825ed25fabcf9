/*
 * Replaces ALSA's process-wide error handler with one that discards each message it gets.
 */
#include "audio/SoundSystemLog.h"

#include <alsa/asoundlib.h>

namespace audio {
namespace {
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

void quietSoundSystemLog() {
    snd_lib_error_set_handler(ignoreAlsaError);
}

}  // namespace audio
