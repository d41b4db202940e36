/*
 * Builds the music and effects sources of a device, and keeps the silent device's table of voices
 * and log of plays. Starting a voice enters it in both: the log holds it until cleared, while the
 * table drops it at the first start after it has ended. Whether a voice sounds is worked out on
 * demand from the device clock, so nothing has to run when a clip ends.
 */
#include "platform/AudioDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Log.h"

// ---------------------------------------------------------------------------------------------------------
// AudioDevice

AudioDevice::AudioDevice()
    : music_(std::make_unique<AudioSource>(*this)), effects_(std::make_unique<AudioSource>(*this)) {
    music_->loop = true;
}

AudioDevice::~AudioDevice() = default;

// ---------------------------------------------------------------------------------------------------------
// NullAudioDevice

std::vector<std::string> NullAudioDevice::playedNames() const {
    std::vector<std::string> names;
    names.reserve(played_.size());
    for (const Play& p : played_) names.push_back(p.name);
    return names;
}

std::vector<std::string> NullAudioDevice::sounding() const {
    // The table has no order of its own, but ids only grow, so sorting by id restores it.
    std::vector<std::pair<int64_t, std::string>> found;
    for (const auto& [id, v] : voices_)
        if (active(v) && v.volume > 0.0f) found.emplace_back(id, v.clip->name);
    std::sort(found.begin(), found.end());  // in the order they started
    std::vector<std::string> names;
    for (auto& f : found) names.push_back(std::move(f.second));
    return names;
}

bool NullAudioDevice::active(const Voice& v) const {
    // A 2-second clip started at clock 5 still sounds at 6.5 and is over at 7; one without frames
    // is over at once, even when looping.
    if (v.stopped) return false;
    if (v.loop) return v.clip->frames() > 0;
    return now_ - v.startedAt < static_cast<double>(v.clip->seconds());
}

int64_t NullAudioDevice::startVoice(const AudioClipRef& clip, bool loop, float volume) {
    if (!clip) return -1;
    // Voices that have run out are forgotten so a long headless run keeps a small table.
    std::erase_if(voices_, [this](const auto& entry) { return !active(entry.second); });
    const int64_t id = nextVoice_++;
    voices_[id] = Voice{clip, loop, volume, now_, false};
    played_.push_back(Play{clip, clip->name, loop, volume, now_});
    return id;
}

void NullAudioDevice::stopVoice(int64_t voice) {
    auto it = voices_.find(voice);
    // An id the table has already dropped is ignored, as a source may still hold it.
    if (it != voices_.end()) it->second.stopped = true;
}

bool NullAudioDevice::voiceActive(int64_t voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && active(it->second);
}

void NullAudioDevice::setVoiceVolume(int64_t voice, float volume) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.volume = volume;
}
