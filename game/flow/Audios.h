#pragma once
#include <string>

// Sound clips, by the name the audio output knows them by.
struct Audios {
    std::string bg;
    std::string button;
    std::string clipTrap;
    std::string floorBreak;
    std::string speedUp;
    std::string bounce;
    std::string failed;
    std::string diamond;
    std::string daySign;
};
