#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/AudioClip.h"

// Sound made in code: oscillators, glides, noise bursts and envelopes mixed into float buffers, and the
// game's own effects and music built from them. Everything is a pure function of its arguments (noise
// has its own seeded generator), so the same call gives the same samples on every machine.
class Synth {
  public:
    static constexpr int32_t kRate = 44100;
    static constexpr const char* kMusicName = "starboat_theme";
    // Length of music(). [Units: s]
    static constexpr float kMusicSeconds = 32.0f;

    using Buffer = std::vector<float>;  // mono, kRate samples a second, nominally -1..1

    enum class Wave { Sine, Triangle, Square, Pulse25, Saw };

    // Attack and decay in seconds to the sustain level (0..1) while the note is held, then the release
    // in seconds once it is let go.
    struct Envelope {
        float attack = 0.005f;
        float decay = 0.05f;
        float sustain = 0.7f;
        float release = 0.05f;
    };

    struct Voice {
        Wave wave = Wave::Square;
        Envelope env;
        float gain = 0.3f;
        float vibratoDepth = 0.0f;   // semitones
        float vibratoRate = 5.5f;    // Hz
        float vibratoDelay = 0.15f;  // seconds into the note before the vibrato sets in
    };

    // One cycle of `wave` at `phase` (cycles, 0..1); `step` is the phase advance per sample, used to
    // smooth the edges of the square, pulse and saw waves.
    static float oscillator(Wave wave, float phase, float step);
    // The envelope's gain `t` seconds into a note held for `held` seconds (0 once the release is over).
    static float envelope(const Envelope& env, float t, float held);
    // Seconds from a note's start until its envelope is silent.
    static float noteLength(const Envelope& env, float held) { return held + env.release; }

    static float midiToHz(float note);

    // Adds a note to `out` starting at `start` seconds; the buffer grows to hold it.
    static void addTone(Buffer& out, float start, float hz, float held, const Voice& voice);
    // A note whose pitch glides exponentially from `hz0` to `hz1` over the held time.
    static void addGlide(Buffer& out, float start, float hz0, float hz1, float held, const Voice& voice);
    // White noise, softened by a one-pole low-pass (`smooth` 0 = raw, towards 1 = duller).
    static void addNoise(Buffer& out, float start, float held, const Envelope& env, float gain, float smooth,
                         uint32_t seed);
    // A struck bell: a few inharmonic partials that die away over `decay` seconds.
    static void addBell(Buffer& out, float start, float hz, float decay, float gain);

    // 16-bit mono clip scaled so its loudest sample is `peak` of full scale (a silent buffer stays silent).
    static AudioClip toClip(std::string name, const Buffer& buffer, float peak = 0.8f);

    // The game's sounds.
    static AudioClip win();
    static AudioClip fail();
    static AudioClip button();
    static AudioClip levelUp();
    static AudioClip levelUp2();
    static AudioClip errorTip();
    static AudioClip gift();
    static AudioClip reload();
    static AudioClip die(int variant);  // three different ones, variant 0..2 (taken modulo 3)
    // A looping chiptune track of 16 bars at 120 beats a minute (32 seconds); its end runs into its start.
    static AudioClip music();

    // The sound `make` makes, silent: the same name, rate and length, every sample 0, at the cost of
    // working out the length alone. For a run that nobody hears.
    static AudioClip silent(AudioClip (*make)());
};
