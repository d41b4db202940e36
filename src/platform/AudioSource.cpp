/*
 * Turns a source's settings into device voices, holding the id of one main voice and a list of
 * one-shots. Loudness is volume × level, times a one-shot's own scale, and is sent again to the
 * held voices whenever either factor is set. Ended one-shots leave the list only then or when
 * another is fired.
 */
#include "platform/AudioSource.h"

#include <algorithm>

#include "platform/AudioDevice.h"

void AudioSource::play() {
    stop();
    if (!clip) return;
    voice_ = device_.startVoice(clip, loop, volume_ * level_);
}

void AudioSource::stop() {
    if (voice_ >= 0) device_.stopVoice(voice_);
    voice_ = -1;
}

void AudioSource::playOneShot(const AudioClipRef& shot, float volumeScale) {
    if (!shot) return;
    pruneShots();
    const float scale = std::clamp(volumeScale, 0.0f, 1.0f);
    const int64_t voice = device_.startVoice(shot, false, volume_ * level_ * scale);
    // The scale is kept for refresh(): volume 0.5, level 0.8 and scale 0.5 give 0.2.
    if (voice >= 0) shots_.push_back({voice, scale});
}

bool AudioSource::isPlaying() const {
    return voice_ >= 0 && device_.voiceActive(voice_);
}

bool AudioSource::isPlayingOneShot() const {
    return std::any_of(shots_.begin(), shots_.end(),
                       [this](const Shot& s) { return device_.voiceActive(s.voice); });
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    refresh();
}

void AudioSource::setLevel(float level) {
    level_ = std::clamp(level, 0.0f, 1.0f);
    refresh();
}

void AudioSource::refresh() {
    if (voice_ >= 0) device_.setVoiceVolume(voice_, volume_ * level_);
    pruneShots();
    for (const Shot& s : shots_) device_.setVoiceVolume(s.voice, volume_ * level_ * s.scale);
}

void AudioSource::pruneShots() {
    std::erase_if(shots_, [this](const Shot& s) { return !device_.voiceActive(s.voice); });
}
