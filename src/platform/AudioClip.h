#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A sound held in memory: signed 16-bit PCM, interleaved when it has more than one channel.
struct AudioClip {
    std::string name;
    int32_t sampleRate = 44100;
    int32_t channels = 1;
    std::vector<int16_t> samples;

    // Sample frames (one sample per channel each).
    std::size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    float seconds() const {
        return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0.0f;
    }
};

// Clips are made once and shared by whoever plays them; a device keeps a clip alive while it plays.
using AudioClipRef = std::shared_ptr<const AudioClip>;
