#pragma once
#include <cstdint>
#include <vector>

#include "platform/AudioClip.h"

class AudioDevice;

// A sound source of a device: it has a clip of its own that play() starts (looping when `loop` is set),
// and it can fire one-shot clips on top, several at once when they overlap. Its volume (0..1) applies to
// everything it plays, at once. A source lives no longer than its device.
class AudioSource {
  public:
    explicit AudioSource(AudioDevice& device) : device_(device) {}
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    AudioClipRef clip;
    bool loop = false;

    // Starts `clip` from its beginning, stopping its earlier play first. Nothing without a clip.
    void play();
    // Stops the clip started by play(); one-shots run out on their own.
    void stop();
    // Plays `shot` once on top of whatever this source already plays. Nothing for a null clip.
    void playOneShot(const AudioClipRef& shot, float volumeScale = 1.0f);
    // True while the clip started by play() sounds: a looping clip until stop(), even at volume 0.
    bool isPlaying() const;
    // True while any one-shot of this source still sounds.
    bool isPlayingOneShot() const;

    float volume() const { return volume_; }
    // Clamped to 0..1.
    void setVolume(float volume);
    // The player's level for this source (0..1, clamped), over the volume: what is heard is
    // volume × level. The game's rules set the volume; the settings' slider sets the level.
    float level() const { return level_; }
    void setLevel(float level);

    AudioDevice& device() const { return device_; }

  private:
    struct Shot {
        int64_t voice;
        float scale;
    };
    void pruneShots();
    void refresh();  // the voices at volume × level

    AudioDevice& device_;
    int64_t voice_ = -1;
    std::vector<Shot> shots_;
    float volume_ = 1.0f;
    float level_ = 1.0f;
};
