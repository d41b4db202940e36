#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/AudioDevice.h"

struct Mix_Chunk;

// Sound through SDL2_mixer. Clips are converted once to the output format and kept as chunks; each voice
// plays on a mixer channel of its own. Looping voices take the reserved channels first, so a burst of
// effects never steals the music's channel. Only one can be open at a time.
class SdlAudioDevice : public AudioDevice {
  public:
    // Opens the default output (SDL's audio subsystem and the mixer); null with the reason otherwise.
    static std::unique_ptr<SdlAudioDevice> open(std::string& error);
    ~SdlAudioDevice() override;

    bool audible() const override { return true; }
    std::string describe() const override;

    // Mixer channels sounding now (for tests and diagnostics).
    int channelsPlaying() const;

    static constexpr int kReservedChannels = 2;
    static constexpr int kChannels = 24;
    static constexpr int kMaxChannels = 64;

  private:
    struct Chunk {
        AudioClipRef clip;
        std::vector<uint8_t> pcm;  // in the output format; the mixer chunk points into it
        Mix_Chunk* chunk = nullptr;
    };

    SdlAudioDevice(int frequency, uint16_t format, int channels);
    Mix_Chunk* chunkFor(const AudioClipRef& clip);
    int freeChannel(bool loop);
    int channelOf(int64_t voice) const;

    int64_t startVoice(const AudioClipRef& clip, bool loop, float volume) override;
    void stopVoice(int64_t voice) override;
    bool voiceActive(int64_t voice) const override;
    void setVoiceVolume(int64_t voice, float volume) override;
    void pauseOutput(bool paused) override;

    int frequency_;
    uint16_t format_;
    int outChannels_;
    std::unordered_map<const AudioClip*, Chunk> chunks_;
    std::vector<int64_t> channelVoice_;  // the voice last started on each channel
    int64_t nextGeneration_ = 1;
    bool warnedFull_ = false;
    static bool open_;
};
