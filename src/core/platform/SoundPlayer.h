#pragma once

#include <string>
#include <vector>

#include "platform/ProcessLauncher.h"

namespace varnolt {

// Plays a sound file. With wait the call returns when the sound has ended.
// With noDefault a missing file stays silent; without it the desktop's
// default sound plays instead. The outcome is not looked at.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void PlayWave(const std::string& path, bool wait, bool noDefault) = 0;
};

// Plays through the first player found of paplay, pw-play and aplay (aplay
// only for ".wav" files). When waiting, a file the player refuses is also
// replaced by the default sound unless noDefault is set.
class CommandSoundPlayer final : public SoundPlayer {
public:
    explicit CommandSoundPlayer(ProcessLauncher& launcher = DefaultProcessLauncher(),
                                std::vector<std::string> defaultSounds = StandardDefaultSounds());
    void PlayWave(const std::string& path, bool wait, bool noDefault) override;

    // The freedesktop sound theme's bell, then its other short alerts.
    static std::vector<std::string> StandardDefaultSounds();

private:
    // Exit status of the player, -1 when none could be started.
    int Play(const std::string& file, bool wait);
    std::string DefaultSound() const;

    ProcessLauncher& launcher_;
    std::vector<std::string> defaultSounds_;
};

// Plays with the standard players and sounds.
void PlayWave(const std::string& path, bool wait, bool noDefault);

} // namespace varnolt
