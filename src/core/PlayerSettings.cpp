/*
 * Reads and writes the player's settings as integers in a key-value store that the caller passes
 * in, holding no state of its own. Getters replace an unusable stored number with a default, so
 * callers need no checks. Volume setters only store; applyVolumes must run afterwards for the
 * players to take the new level.
 */
#include "core/PlayerSettings.h"

#include <algorithm>

#include "core/MyAudioController.h"
#include "platform/AudioSource.h"
#include "platform/KeyValueStore.h"

namespace {
// An out-of-range number is not clamped: a stored -5 reads as 100, not 0.
int32_t volume(const KeyValueStore& s, const char* key) {
    const int32_t v = s.getInt(key, 100);
    return v >= 0 && v <= 100 ? v : 100;
}
// Clamping first keeps the rounding on non-negative numbers; then halves go up: 44 gives 49 / 10 *
// 10 = 40, 45 gives 50.
int32_t stepped(int32_t percent) {
    const int32_t v = std::clamp(percent, 0, 100);
    return (v + PlayerSettings::kVolumeStep / 2) / PlayerSettings::kVolumeStep * PlayerSettings::kVolumeStep;
}
}  // namespace

int32_t PlayerSettings::musicVolume(const KeyValueStore& s) {
    return volume(s, kMusicVolumeKey);
}
int32_t PlayerSettings::soundVolume(const KeyValueStore& s) {
    return volume(s, kSoundVolumeKey);
}
void PlayerSettings::setMusicVolume(KeyValueStore& s, int32_t percent) {
    s.setInt(kMusicVolumeKey, stepped(percent));
}
void PlayerSettings::setSoundVolume(KeyValueStore& s, int32_t percent) {
    s.setInt(kSoundVolumeKey, stepped(percent));
}

PlayerSettings::FrameRate PlayerSettings::frameRate(const KeyValueStore& s) {
    const int32_t v = s.getInt(kFrameRateKey, 0);
    return v == 1 ? FrameRate::Fps30 : v == 2 ? FrameRate::BatterySaver : FrameRate::Fps60;
}
// The enum's numbers are the stored format, so renumbering them would change what existing
// settings mean.
void PlayerSettings::setFrameRate(KeyValueStore& s, FrameRate f) {
    s.setInt(kFrameRateKey, static_cast<int32_t>(f));
}
double PlayerSettings::frameSeconds(FrameRate f) {
    return f == FrameRate::Fps60 ? 1.0 / 60.0 : 1.0 / 30.0;
}

int32_t PlayerSettings::uiScale(const KeyValueStore& s) {
    const int32_t v = s.getInt(kUiScaleKey, 100);
    return v == 125 || v == 150 ? v : 100;
}
void PlayerSettings::setUiScale(KeyValueStore& s, int32_t percent) {
    if (percent == 100 || percent == 125 || percent == 150) s.setInt(kUiScaleKey, percent);
}

// Any non-zero number counts as on here, while notifications accepts exactly 1.
bool PlayerSettings::hints(const KeyValueStore& s) {
    return s.getInt(kHintsKey, 1) != 0;
}
void PlayerSettings::setHints(KeyValueStore& s, bool on) {
    s.setInt(kHintsKey, on ? 1 : 0);
}
bool PlayerSettings::notifications(const KeyValueStore& s) {
    return s.getInt(kNotificationsKey, 0) == 1;
}
void PlayerSettings::setNotifications(KeyValueStore& s, bool on) {
    s.setInt(kNotificationsKey, on ? 1 : 0);
}

// Does nothing before the controller exists, and skips a player that is not set. A stored 70
// becomes level 0.7.
void PlayerSettings::applyVolumes(const KeyValueStore& s) {
    MyAudioController* audio = MyAudioController::Instance();
    if (!audio) return;
    if (audio->MusicPlayer) audio->MusicPlayer->setLevel(static_cast<float>(musicVolume(s)) / 100.0f);
    if (audio->SoundPlayer) audio->SoundPlayer->setLevel(static_cast<float>(soundVolume(s)) / 100.0f);
}
