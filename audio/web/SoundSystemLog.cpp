#include "audio/SoundSystemLog.h"

namespace audio {

// Web Audio reports nothing on its own.
void quietSoundSystemLog() {}

}  // namespace audio
