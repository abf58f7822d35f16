/*
 * Plays sound files by launching the first installed command-line player. It falls back to the
 * first readable file of a default sound list when the requested file is missing or, when waited
 * for, fails to play.
 */
#include "platform/SoundPlayer.h"

#include <sys/stat.h>
#include <unistd.h>

#include "text/Case.h"

namespace varnolt {

namespace {

bool IsReadableFile(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), R_OK) == 0;
}

// Case-insensitive suffix test: "Alert.WAV" ends with ".wav".
bool EndsWithNoCase(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           EqualsNoCase(std::string_view(text).substr(text.size() - suffix.size()), suffix);
}

} // namespace

CommandSoundPlayer::CommandSoundPlayer(ProcessLauncher& launcher, std::vector<std::string> defaultSounds)
    : launcher_(launcher), defaultSounds_(std::move(defaultSounds)) {}

std::vector<std::string> CommandSoundPlayer::StandardDefaultSounds() {
    return {"/usr/share/sounds/freedesktop/stereo/bell.oga", "/usr/share/sounds/freedesktop/stereo/message.oga",
            "/usr/share/sounds/freedesktop/stereo/complete.oga"};
}

std::string CommandSoundPlayer::DefaultSound() const {
    for (const std::string& s : defaultSounds_) {
        if (IsReadableFile(s)) return s;
    }
    return {};
}

int CommandSoundPlayer::Play(const std::string& file, bool wait) {
    // A relative name such as "-beep.wav" becomes "./-beep.wav", so the player does not read it as
    // an option.
    const std::string arg = AsPathArgument(file);
    // Only the first player found is tried, and its result is returned even when it fails.
    for (const char* player : {"paplay", "pw-play"}) {
        if (launcher_.HasProgram(player)) return launcher_.Launch({player, arg}, wait);
    }
    if (EndsWithNoCase(file, ".wav") && launcher_.HasProgram("aplay")) {
        return launcher_.Launch({"aplay", "-q", arg}, wait);
    }
    return -1;
}

void CommandSoundPlayer::PlayWave(const std::string& path, bool wait, bool noDefault) {
    if (IsReadableFile(path)) {
        const int status = Play(path, wait);
        // Only a waited-for player can tell that it could not play the file.
        if (status == 0 || !wait || noDefault) return;
    } else if (noDefault) {
        return;
    }
    const std::string fallback = DefaultSound();
    // The fallback is not played when it is the same path that was just tried.
    if (!fallback.empty() && fallback != path) Play(fallback, wait);
}

void PlayWave(const std::string& path, bool wait, bool noDefault) {
    // A new player with the default launcher and sounds is built for each call.
    CommandSoundPlayer player;
    player.PlayWave(path, wait, noDefault);
}

} // namespace varnolt
