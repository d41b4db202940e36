/*
 * Plays clips on SDL_mixer channels, with a silent device as the fallback. startVoice takes a
 * converted chunk from chunkFor and a channel from freeChannel, and returns an id that joins the
 * channel with a running generation number. The other voice calls go through channelOf, which
 * turns the id back into a channel or refuses it once a newer voice has started there.
 * channelVoice_ holds the last id per channel and has to grow together with the mixer's channel
 * count.
 */
#include "platform/SdlAudioDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Log.h"

std::unique_ptr<AudioDevice> AudioDevice::openForRun(bool headless) {
    if (headless) return std::make_unique<NullAudioDevice>();
    std::string error;
    if (auto device = SdlAudioDevice::open(error)) {
        Log::notice("audio: " + device->describe());
        return device;
    }
    Log::notice("no audio output (" + error + "): the game runs without sound");
    return std::make_unique<NullAudioDevice>();
}

// ---------------------------------------------------------------------------------------------------------
// SdlAudioDevice

bool SdlAudioDevice::open_ = false;

namespace {
constexpr int kChannelBits = 8;  // a voice id is its generation above its channel number
constexpr int64_t kChannelMask = (1 << kChannelBits) - 1;

// The clamp matters below zero too, since Mix_Volume takes a negative value as a query and changes
// nothing; 0.5 gives 64 of 128.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

// Each failure undoes the steps before it in reverse, and open_ is set only at the end, so a
// failed open can be tried again.
std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(std::string& error) {
    if (open_) {
        error = "an SDL audio device is already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = std::string("SDL_mixer: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may run in another format than asked for; chunkFor converts to the one reported
    // here.
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) {
        error = std::string("SDL_mixer: ") + Mix_GetError();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kReservedChannels);
    open_ = true;
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(frequency, format, channels));
}

SdlAudioDevice::SdlAudioDevice(int frequency, uint16_t format, int channels)
    : frequency_(frequency), format_(format), outChannels_(channels), channelVoice_(kChannels, -1) {}

SdlAudioDevice::~SdlAudioDevice() {
    // Channels stop first: a playing one still reads the pcm buffers released below.
    Mix_HaltChannel(-1);
    for (auto& [clip, c] : chunks_)
        if (c.chunk) Mix_FreeChunk(c.chunk);  // the samples are ours and go with the map
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

std::string SdlAudioDevice::describe() const {
    const char* driver = SDL_GetCurrentAudioDriver();
    return std::string("SDL_mixer on ") + (driver ? driver : "?") + ", " + std::to_string(frequency_) +
           " Hz, " + std::to_string(outChannels_) + " channels";
}

int SdlAudioDevice::channelsPlaying() const {
    return Mix_Playing(-1);
}

// Converts a clip at its first use and caches the outcome, failure included: a clip that is empty
// or cannot be converted keeps a null chunk, so its error is logged once. The clip must not be
// null.
Mix_Chunk* SdlAudioDevice::chunkFor(const AudioClipRef& clip) {
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) return it->second.chunk;

    Chunk c;
    c.clip = clip;  // keeps the clip, and so the key, alive as long as the chunk
    const std::size_t bytes = clip->samples.size() * sizeof(int16_t);
    SDL_AudioCVT cvt;
    const int needed =
        SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels), clip->sampleRate, format_,
                          static_cast<Uint8>(outChannels_), frequency_);
    if (needed < 0) {
        Log::error("audio: cannot convert clip '" + clip->name + "': " + SDL_GetError());
    } else if (bytes > 0) {
        // SDL converts in place and may need len_mult times the input on the way; len_cvt is the
        // size that remains.
        c.pcm.resize(needed == 0 ? bytes : bytes * static_cast<std::size_t>(cvt.len_mult));
        std::memcpy(c.pcm.data(), clip->samples.data(), bytes);
        if (needed > 0) {
            cvt.buf = c.pcm.data();
            cvt.len = static_cast<int>(bytes);
            if (SDL_ConvertAudio(&cvt) != 0) {
                Log::error("audio: cannot convert clip '" + clip->name + "': " + SDL_GetError());
                c.pcm.clear();
            } else {
                c.pcm.resize(static_cast<std::size_t>(cvt.len_cvt));
            }
        }
        if (!c.pcm.empty()) c.chunk = Mix_QuickLoad_RAW(c.pcm.data(), static_cast<Uint32>(c.pcm.size()));
    }
    Mix_Chunk* chunk = c.chunk;
    chunks_.emplace(clip.get(), std::move(c));  // moving the vector keeps its buffer where it is
    return chunk;
}

// A loop tries channels 0 and 1 first, then the common ones; a one-shot sees only the common ones.
// With those busy the mixer grows by 8, from 24 up to 64, and count is the index of the first new
// channel.
int SdlAudioDevice::freeChannel(bool loop) {
    const int count = Mix_AllocateChannels(-1);
    if (loop)
        for (int ch = 0; ch < kReservedChannels; ++ch)
            if (!Mix_Playing(ch)) return ch;
    for (int ch = kReservedChannels; ch < count; ++ch)
        if (!Mix_Playing(ch)) return ch;
    if (count < kMaxChannels) {
        const int grown = std::min(count + 8, kMaxChannels);
        Mix_AllocateChannels(grown);
        channelVoice_.resize(static_cast<std::size_t>(grown), -1);
        return count;
    }
    if (!warnedFull_) {
        Log::notice("audio: every mixer channel is busy, a sound was dropped");
        warnedFull_ = true;
    }
    return -1;
}

// Comparing the whole id catches stale ones: generation 3 on channel 5 is 3 * 256 + 5 = 773, and
// once generation 4 starts there the slot holds 1029, so 773 gives -1.
int SdlAudioDevice::channelOf(int64_t voice) const {
    if (voice < 0) return -1;
    const int ch = static_cast<int>(voice & kChannelMask);
    if (ch >= static_cast<int>(channelVoice_.size()) || channelVoice_[static_cast<std::size_t>(ch)] != voice)
        return -1;
    return ch;
}

int64_t SdlAudioDevice::startVoice(const AudioClipRef& clip, bool loop, float volume) {
    if (!clip) return -1;
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return -1;
    const int ch = freeChannel(loop);
    if (ch < 0) return -1;
    Mix_Volume(ch, mixerVolume(volume));  // set before it starts, so nothing sounds at the old volume
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
        Log::error("audio: cannot play '" + clip->name + "': " + Mix_GetError());
        return -1;
    }
    if (paused()) Mix_Pause(ch);  // it sounds once the output goes on
    const int64_t voice = (nextGeneration_++ << kChannelBits) | ch;
    channelVoice_[static_cast<std::size_t>(ch)] = voice;
    return voice;
}

void SdlAudioDevice::stopVoice(int64_t voice) {
    const int ch = channelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    channelVoice_[static_cast<std::size_t>(ch)] = -1;
}

// A sound that ends by itself leaves its id in channelVoice_, so the mixer is asked as well. A
// paused voice still counts as active.
bool SdlAudioDevice::voiceActive(int64_t voice) const {
    const int ch = channelOf(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void SdlAudioDevice::setVoiceVolume(int64_t voice, float volume) {
    const int ch = channelOf(voice);
    if (ch >= 0) Mix_Volume(ch, mixerVolume(volume));
}

// This reaches only channels in use at the time, so startVoice itself pauses a voice begun during
// a pause.
void SdlAudioDevice::pauseOutput(bool paused) {
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}
