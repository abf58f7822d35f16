#pragma once

#include <functional>
#include <string>

#include "model/DateTime.h"

namespace varnolt {

// What a run takes from the machine it runs on: the clock and the sound.
// Windows and the command line use the defaults; tests replace them to
// control time and to see which sounds were asked for.
struct RunEnvironment {
    // Current local date and time (report's first line).
    std::function<DateTime()> now;
    // Seconds since local midnight, with fractions (time estimates).
    std::function<double()> secondsSinceMidnight;
    // Today's date as "yyyy-mm-dd".
    std::function<std::string()> today;
    // Plays a wave file; `wait` true returns when it has ended. Empty: silent.
    std::function<void(const std::string& path, bool wait)> playWave;
    // Folder holding "complete.wav"; empty means the program folder.
    std::string appPath;

    // Real clock, no sound.
    static RunEnvironment System();
    // Real clock, sounds through the desktop's player (PlayWave).
    static RunEnvironment Desktop();
    // Full path of a sound file beside the program.
    std::string SoundPath(const std::string& fileName) const;
};

} // namespace varnolt
