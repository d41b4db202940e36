#pragma once
#include <string>

// How the world's music source is set up (assets/world/audio.json): the track, looping, whether it
// plays as soon as the world is created, and its starting volume.
struct AudioConfig {
    std::string musicClip = "starboat_theme";
    bool loop = true;
    bool playOnStart = true;
    float volume = 1.0f;

    static constexpr const char* kFile = "world/audio.json";

    // Reads and checks the file; false with a one-line reason naming the file and entry (the values
    // stay as they were).
    bool load(std::string& error);
    bool loadFromText(const std::string& text, std::string& error);
};
