#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"

// Where sounds go. A device has two sources: the music source (one clip, usually looping) and the
// effects source (one-shots, several at once). Sources reach the device through voices: one clip playing
// once or looping at a volume. A voice that could not start has the id -1.
class AudioDevice {
  public:
    virtual ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    AudioSource& musicSource() { return *music_; }
    AudioSource& effectsSource() { return *effects_; }

    // False for the silent device.
    virtual bool audible() const = 0;
    virtual std::string describe() const = 0;

    // Holds every voice where it is (the window is minimised) and lets them go on again.
    void setPaused(bool paused) {
        if (paused == paused_) return;
        paused_ = paused;
        pauseOutput(paused);
    }
    bool paused() const { return paused_; }

    // The device for a run: the silent one when headless; otherwise SDL's, or the silent one with a
    // notice in the log when the machine has no usable audio output.
    // Defined beside the SDL device (SdlAudioDevice.cpp), in the interface library: the rules never open one.
    static std::unique_ptr<AudioDevice> openForRun(bool headless);

  protected:
    AudioDevice();

  private:
    friend class AudioSource;
    virtual int64_t startVoice(const AudioClipRef& clip, bool loop, float volume) = 0;
    virtual void stopVoice(int64_t voice) = 0;
    virtual bool voiceActive(int64_t voice) const = 0;
    virtual void setVoiceVolume(int64_t voice, float volume) = 0;
    virtual void pauseOutput(bool) {}

    std::unique_ptr<AudioSource> music_, effects_;
    bool paused_ = false;
};

// No sound at all, but it keeps a record of everything that would have played, for tests and headless
// runs. It has a clock of its own that only advance() moves: a clip that does not loop sounds until its
// length has passed on that clock; a looping one until it is stopped.
class NullAudioDevice : public AudioDevice {
  public:
    struct Play {
        AudioClipRef clip;
        std::string name;
        bool loop = false;
        float volume = 1.0f;  // at the start
        double at = 0;        // the device clock at the start
    };

    bool audible() const override { return false; }
    std::string describe() const override { return "silent"; }

    // Every voice started, in order.
    const std::vector<Play>& played() const { return played_; }
    std::vector<std::string> playedNames() const;
    void clearPlayed() { played_.clear(); }
    // The clips that sound now: started, not stopped or run out, at a volume above 0.
    std::vector<std::string> sounding() const;

    void advance(double seconds) { now_ += seconds; }
    double now() const { return now_; }

  private:
    struct Voice {
        AudioClipRef clip;
        bool loop = false;
        float volume = 1.0f;
        double startedAt = 0;
        bool stopped = false;
    };
    bool active(const Voice& v) const;

    int64_t startVoice(const AudioClipRef& clip, bool loop, float volume) override;
    void stopVoice(int64_t voice) override;
    bool voiceActive(int64_t voice) const override;
    void setVoiceVolume(int64_t voice, float volume) override;

    std::vector<Play> played_;
    std::unordered_map<int64_t, Voice> voices_;
    int64_t nextVoice_ = 0;
    double now_ = 0;
};
