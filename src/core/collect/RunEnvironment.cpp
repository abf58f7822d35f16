/*
 * Builds the run environments that read the machine's real clock: System fills the three clock
 * functions and leaves playWave empty, so it stays silent; Desktop starts from System and adds
 * playback through PlayWave.
 */
#include "collect/RunEnvironment.h"

#include <chrono>
#include <ctime>

#include "model/DorvaneProject.h"
#include "platform/SoundPlayer.h"

namespace varnolt {

namespace {
// Local wall-clock time as seconds past midnight, with the sub-second part taken from the epoch's
// microseconds; for example, 13:05:07.25 gives 46800 + 300 + 7 + 0.25 = 47107.25.
double LocalSecondsSinceMidnight() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const double frac =
        static_cast<double>(duration_cast<microseconds>(now.time_since_epoch()).count() % 1000000) / 1e6;
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + frac;
}
} // namespace

RunEnvironment RunEnvironment::System() {
    RunEnvironment env;
    env.now = [] { return DateTime::Now(); };
    env.secondsSinceMidnight = [] { return LocalSecondsSinceMidnight(); };
    env.today = [] { return TodayText(); };
    return env;
}

RunEnvironment RunEnvironment::Desktop() {
    RunEnvironment env = System();
    env.playWave = [](const std::string& path, bool wait) { PlayWave(path, wait, false); };
    return env;
}

std::string RunEnvironment::SoundPath(const std::string& fileName) const {
    // An empty appPath falls back to the program folder; a slash is added only to a non-empty
    // folder that lacks one, so an empty folder yields the bare file name.
    std::string folder = appPath.empty() ? DorvaneProject::AppPath() : appPath;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + fileName;
}

} // namespace varnolt
