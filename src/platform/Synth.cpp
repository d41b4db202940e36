/*
 * Computes the game's sound effects and its looping music. A maker mixes notes into a Buffer with
 * addTone, addGlide, addNoise and addBell, then hands it to toClip, which scales the sum and turns
 * it into 16-bit samples. The add functions lengthen the buffer as needed and add to what is
 * there, so parts may overlap and come in any order. Noise comes from fixed seeds, so a sound is
 * the same every time. silent runs a maker with g_lengthOnly set, which skips the costly sample
 * loops.
 */
#include "platform/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
constexpr double kTwoPi = 6.283185307179586;

// Removes the step of a hard edge over one sample on either side, so square and saw waves do not alias.
float polyBlep(float t, float dt) {
    if (dt <= 0.0f) return 0.0f;
    // `dt` is the phase step of one sample. At t 0 the correction is -1, which puts a jump from -1
    // to 1 at 0; just before the wrap it nears +1 and reaches 0 from the other side.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float wrap01(float x) {
    return x - std::floor(x);
}

// Rounds to the nearest sample; a negative time becomes 0, since the cast to size_t would
// otherwise make it huge.
std::size_t toSample(float seconds) {
    return static_cast<std::size_t>(std::max(0L, std::lround(seconds * Synth::kRate)));
}

// Only grows, and with zeros, so a short note never cuts off a longer one already mixed in.
void ensure(Synth::Buffer& out, std::size_t size) {
    if (out.size() < size) out.resize(size, 0.0f);
}

// Set while Synth::silent makes a sound: its notes only lengthen the buffer.
thread_local bool g_lengthOnly = false;

// The noise generator (xorshift32): its own sequence, so making sounds never moves the game's random source.
struct Noise {
    uint32_t x;
    // Xorshift never leaves 0, so a zero seed is swapped for another constant.
    explicit Noise(uint32_t seed) : x(seed ? seed : 0x9E3779B9u) {}
    float next() {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return static_cast<float>(x) / 2147483648.0f - 1.0f;
    }
};

using Voice = Synth::Voice;
using Wave = Synth::Wave;
using Envelope = Synth::Envelope;

// A note of a phrase: start and length in beats, pitch as a MIDI note.
struct Note {
    float beat;
    float midi;
    float beats;
};
}  // namespace

float Synth::oscillator(Wave wave, float phase, float step) {
    const float p = wrap01(phase);
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(kTwoPi * p));
        case Wave::Triangle:
            return 1.0f - 4.0f * std::fabs(p - 0.5f);
        case Wave::Square:
            // The rising edge is at p 0 and the falling one at p 0.5, where wrap01(p + 0.5) is 0;
            // the second correction is subtracted because that jump goes down.
            return (p < 0.5f ? 1.0f : -1.0f) + polyBlep(p, step) - polyBlep(wrap01(p + 0.5f), step);
        // The mean of 1 for a quarter and -1 for three quarters is -0.5, which the added 0.5
        // cancels; the levels come out at 1.2 and -0.4.
        case Wave::Pulse25:
            // High a quarter of the cycle; shifted so it has no constant offset.
            return 0.8f * ((p < 0.25f ? 1.0f : -1.0f) + polyBlep(p, step) -
                           polyBlep(wrap01(p + 0.75f), step) + 0.5f);
        case Wave::Saw:
            return 2.0f * p - 1.0f - polyBlep(p, step);
    }
    return 0.0f;
}

// Once `held` is over the note fades from the level it had reached, not from sustain: with attack
// 0.01 and held 0.005 the release starts at 0.5. A stage of length 0 is passed over by the
// comparisons, so nothing is divided by 0.
float Synth::envelope(const Envelope& env, float t, float held) {
    if (t < 0.0f) return 0.0f;
    auto whileHeld = [&env](float x) {
        if (x < env.attack) return x / env.attack;
        x -= env.attack;
        if (x < env.decay) return 1.0f + (env.sustain - 1.0f) * (x / env.decay);
        return env.sustain;
    };
    if (t < held) return whileHeld(t);
    const float r = t - held;
    if (r >= env.release) return 0.0f;
    return whileHeld(held) * (1.0f - r / env.release);
}

float Synth::midiToHz(float note) {
    // Twelve semitones double the frequency and note 69 is 440 Hz, so 81 gives 880 and 60 about
    // 261.6.
    return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

void Synth::addTone(Buffer& out, float start, float hz, float held, const Voice& voice) {
    addGlide(out, start, hz, hz, held, voice);
}

// The pitch moves from hz0 to hz1 while the note is held and stays at hz1 through the release.
// Raising the ratio to a power covers equal musical intervals in equal times: 392 to 1568 Hz is at
// 784, one octave up, at half time. If a pitch or `held` is not above 0, the pitch stays at hz0.
void Synth::addGlide(Buffer& out, float start, float hz0, float hz1, float held, const Voice& voice) {
    const std::size_t first = toSample(start);
    const std::size_t count = toSample(noteLength(voice.env, held));
    ensure(out, first + count);
    if (g_lengthOnly) return;
    const bool glides = hz0 != hz1 && hz0 > 0.0f && hz1 > 0.0f && held > 0.0f;
    const float ratio = glides ? hz1 / hz0 : 1.0f;
    // Summed sample by sample because the pitch changes; hz times t would make the wave jump.
    // Keeping it below 1 keeps the cast to float precise.
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        float hz = glides ? hz0 * std::pow(ratio, std::min(t / held, 1.0f)) : hz0;
        // The depth is in semitones, hence the 12. Counting from the end of the delay starts the
        // sine at 0, so the pitch does not jump when the vibrato sets in.
        if (voice.vibratoDepth > 0.0f && t > voice.vibratoDelay)
            hz *= std::exp2(
                voice.vibratoDepth / 12.0f *
                static_cast<float>(std::sin(kTwoPi * voice.vibratoRate * (t - voice.vibratoDelay))));
        const float step = hz / kRate;
        out[first + i] += voice.gain * envelope(voice.env, t, held) *
                          oscillator(voice.wave, static_cast<float>(phase), step);
        phase += step;
        phase -= std::floor(phase);
    }
}

void Synth::addNoise(Buffer& out, float start, float held, const Envelope& env, float gain, float smooth,
                     uint32_t seed) {
    const std::size_t first = toSample(start);
    const std::size_t count = toSample(noteLength(env, held));
    ensure(out, first + count);
    if (g_lengthOnly) return;
    Noise noise(seed);
    const float keep = std::clamp(smooth, 0.0f, 0.99f);
    float y = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // A one-pole low-pass: with smooth 0 the raw noise goes through, with 0.85 y moves 15
        // percent of the way to each new value, which dulls the sound.
        y += (1.0f - keep) * (noise.next() - y);
        out[first + i] += gain * envelope(env, t, held) * y;
    }
}

void Synth::addBell(Buffer& out, float start, float hz, float decay, float gain) {
    static constexpr std::array<float, 4> kRatio{1.0f, 2.0f, 2.76f, 5.4f};
    static constexpr std::array<float, 4> kLevel{1.0f, 0.3f, 0.45f, 0.18f};
    const std::size_t first = toSample(start);
    const std::size_t count = toSample(decay);
    ensure(out, first + count);
    if (g_lengthOnly) return;
    for (std::size_t k = 0; k < kRatio.size(); ++k) {
        const double step = static_cast<double>(hz) * kRatio[k] / kRate;
        const float life = decay / std::sqrt(kRatio[k]);  // high partials fade first
        for (std::size_t i = 0; i < count; ++i) {
            const float t = static_cast<float>(i) / kRate;
            const float attack = std::min(t / 0.002f, 1.0f);
            const float fadeOut = 1.0f - t / decay;  // reaches 0 exactly at the end
            // The lowest partial is down to exp(-5), under 1 percent, at the end; the short attack
            // ramp avoids a click at the start.
            const float level = attack * fadeOut * std::exp(-5.0f * t / life);
            out[first + i] += gain * kLevel[k] * level * static_cast<float>(std::sin(kTwoPi * step * i));
        }
    }
}

AudioClip Synth::toClip(std::string name, const Buffer& buffer, float peak) {
    AudioClip clip;
    clip.name = std::move(name);
    clip.sampleRate = kRate;
    clip.channels = 1;
    float loudest = 0.0f;
    for (float s : buffer) loudest = std::max(loudest, std::fabs(s));
    // Puts the loudest sample at `peak`, so the gains within a sound count only against each
    // other: loudest 0.5 and peak 0.6 give scale 1.2, and that sample becomes 19660. A buffer of
    // zeros gets scale 0 instead of a division by 0.
    const float scale = loudest > 0.0f ? std::clamp(peak, 0.0f, 1.0f) / loudest : 0.0f;
    clip.samples.resize(buffer.size());
    if (g_lengthOnly) return clip;  // all zeros
    for (std::size_t i = 0; i < buffer.size(); ++i)
        clip.samples[i] =
            static_cast<int16_t>(std::lround(std::clamp(buffer[i] * scale, -1.0f, 1.0f) * 32767.0f));
    return clip;
}

// ---------------------------------------------------------------------------------------------------------
// The effects

AudioClip Synth::button() {
    Buffer b;
    addGlide(b, 0.0f, 1500.0f, 900.0f, 0.035f, Voice{Wave::Pulse25, {0.001f, 0.03f, 0.0f, 0.01f}, 0.5f});
    addTone(b, 0.0f, 2200.0f, 0.02f, Voice{Wave::Sine, {0.001f, 0.02f, 0.0f, 0.01f}, 0.25f});
    return toClip("button", b, 0.6f);
}

AudioClip Synth::win() {
    Buffer b;
    const Voice blip{Wave::Pulse25, {0.003f, 0.04f, 0.6f, 0.03f}, 0.35f};
    const std::array<float, 3> run{72.0f, 76.0f, 79.0f};  // C E G, then the high C rings
    for (std::size_t i = 0; i < run.size(); ++i) addTone(b, 0.08f * i, midiToHz(run[i]), 0.07f, blip);
    Voice top{Wave::Square, {0.005f, 0.1f, 0.6f, 0.2f}, 0.28f, 0.25f, 6.0f, 0.08f};
    addTone(b, 0.24f, midiToHz(84.0f), 0.35f, top);
    const Voice under{Wave::Triangle, {0.01f, 0.1f, 0.7f, 0.2f}, 0.3f};
    addTone(b, 0.24f, midiToHz(60.0f), 0.35f, under);
    addTone(b, 0.24f, midiToHz(67.0f), 0.35f, under);
    addBell(b, 0.24f, midiToHz(96.0f), 0.5f, 0.12f);
    return toClip("win", b);
}

AudioClip Synth::fail() {
    Buffer b;
    const Voice step{Wave::Square, {0.005f, 0.06f, 0.6f, 0.05f}, 0.3f};
    // G, E flat and C spell a falling C minor chord; on the C both voices slide down five
    // semitones, an octave apart.
    addTone(b, 0.0f, midiToHz(67.0f), 0.14f, step);
    addTone(b, 0.16f, midiToHz(63.0f), 0.14f, step);
    addGlide(b, 0.32f, midiToHz(60.0f), midiToHz(55.0f), 0.4f,
             Voice{Wave::Square, {0.005f, 0.1f, 0.6f, 0.15f}, 0.3f, 0.3f, 5.0f, 0.1f});
    const Voice low{Wave::Triangle, {0.01f, 0.1f, 0.7f, 0.15f}, 0.35f};
    addTone(b, 0.0f, midiToHz(55.0f), 0.3f, low);
    addGlide(b, 0.32f, midiToHz(48.0f), midiToHz(43.0f), 0.4f, low);
    return toClip("fail", b);
}

AudioClip Synth::levelUp() {
    Buffer b;
    addGlide(b, 0.0f, 392.0f, 1568.0f, 0.22f, Voice{Wave::Pulse25, {0.005f, 0.05f, 0.7f, 0.02f}, 0.3f});
    const Voice spark{Wave::Square, {0.002f, 0.03f, 0.5f, 0.04f}, 0.22f};
    addTone(b, 0.24f, midiToHz(88.0f), 0.06f, spark);
    addTone(b, 0.31f, midiToHz(91.0f), 0.06f, spark);
    addTone(b, 0.38f, midiToHz(96.0f), 0.16f, spark);
    addBell(b, 0.38f, midiToHz(96.0f), 0.35f, 0.15f);
    return toClip("levelUp", b);
}

AudioClip Synth::levelUp2() {
    Buffer b;
    const Voice brass{Wave::Saw, {0.012f, 0.06f, 0.7f, 0.05f}, 0.22f};
    addTone(b, 0.0f, midiToHz(67.0f), 0.09f, brass);
    addTone(b, 0.1f, midiToHz(72.0f), 0.09f, brass);
    addTone(b, 0.2f, midiToHz(76.0f), 0.09f, brass);
    const Voice held{Wave::Saw, {0.015f, 0.12f, 0.6f, 0.18f}, 0.2f, 0.2f, 5.5f, 0.1f};
    addTone(b, 0.3f, midiToHz(79.0f), 0.4f, held);
    addTone(b, 0.3f, midiToHz(84.0f), 0.4f, held);
    addTone(b, 0.3f, midiToHz(55.0f), 0.4f, Voice{Wave::Triangle, {0.01f, 0.1f, 0.8f, 0.18f}, 0.35f});
    return toClip("levelUp2", b);
}

AudioClip Synth::errorTip() {
    Buffer b;
    const Voice buzz{Wave::Square, {0.003f, 0.02f, 0.8f, 0.02f}, 0.3f};
    const Voice rasp{Wave::Saw, {0.003f, 0.02f, 0.8f, 0.02f}, 0.2f};
    for (float at : {0.0f, 0.13f}) {
        addTone(b, at, 196.0f, 0.08f, buzz);
        addTone(b, at, 199.0f, 0.08f, rasp);  // the slight detune makes it grate
    }
    return toClip("errorTip", b, 0.7f);
}

AudioClip Synth::gift() {
    Buffer b;
    const std::array<float, 4> chime{88.0f, 92.0f, 95.0f, 100.0f};
    // Notes of an E major chord, each lasting 0.6 s but starting 0.08 s after the one before, so
    // they overlap; the last bell ends at 0.84 s.
    for (std::size_t i = 0; i < chime.size(); ++i) addBell(b, 0.08f * i, midiToHz(chime[i]), 0.6f, 0.3f);
    addTone(b, 0.0f, midiToHz(76.0f), 0.35f, Voice{Wave::Triangle, {0.02f, 0.1f, 0.5f, 0.25f}, 0.15f});
    return toClip("gift", b);
}

AudioClip Synth::reload() {
    Buffer b;
    // This noise and the one at 0.22 s have different seeds, so the second is not a copy of the
    // first.
    addNoise(b, 0.0f, 0.05f, {0.001f, 0.04f, 0.0f, 0.01f}, 0.6f, 0.3f, 11u);
    addGlide(b, 0.06f, 220.0f, 880.0f, 0.12f, Voice{Wave::Square, {0.005f, 0.04f, 0.6f, 0.02f}, 0.22f});
    addNoise(b, 0.22f, 0.02f, {0.001f, 0.015f, 0.0f, 0.01f}, 0.7f, 0.1f, 23u);
    addTone(b, 0.22f, 1760.0f, 0.015f, Voice{Wave::Sine, {0.001f, 0.015f, 0.0f, 0.01f}, 0.3f});
    return toClip("reload", b, 0.7f);
}

AudioClip Synth::die(int variant) {
    Buffer b;
    // The remainder of a negative number is negative in C++, so 3 is added and the remainder taken
    // again: -1 gives 2, and every int finds one of the three sounds.
    switch (((variant % 3) + 3) % 3) {
        case 0:  // a falling whistle with a puff
            addGlide(b, 0.0f, 660.0f, 110.0f, 0.45f, Voice{Wave::Square, {0.005f, 0.1f, 0.7f, 0.1f}, 0.28f});
            addNoise(b, 0.0f, 0.1f, {0.002f, 0.08f, 0.0f, 0.05f}, 0.35f, 0.6f, 101u);
            break;
        case 1:  // a wobbling groan
            addGlide(b, 0.0f, 440.0f, 70.0f, 0.55f,
                     Voice{Wave::Saw, {0.01f, 0.1f, 0.7f, 0.12f}, 0.24f, 1.5f, 9.0f, 0.0f});
            addGlide(b, 0.0f, 220.0f, 55.0f, 0.55f, Voice{Wave::Triangle, {0.01f, 0.1f, 0.7f, 0.12f}, 0.3f});
            break;
        default:  // two bloops and a thud
            addGlide(b, 0.0f, 900.0f, 300.0f, 0.12f,
                     Voice{Wave::Triangle, {0.003f, 0.05f, 0.7f, 0.02f}, 0.4f});
            addGlide(b, 0.14f, 600.0f, 150.0f, 0.25f,
                     Voice{Wave::Triangle, {0.003f, 0.1f, 0.6f, 0.08f}, 0.4f});
            addNoise(b, 0.14f, 0.12f, {0.002f, 0.1f, 0.0f, 0.06f}, 0.8f, 0.85f, 202u);
            break;
    }
    return toClip("die" + std::to_string(((variant % 3) + 3) % 3), b);
}

// ---------------------------------------------------------------------------------------------------------
// The music: A minor over Am F C G, four bars of drift, then the tune, the answer with arpeggios, the tune.

AudioClip Synth::music() {
    constexpr float kBeat = 0.5f;  // 120 beats a minute
    constexpr int kBars = 16;
    // Sixteen bars of 2 s make 32 s; a change of tempo or bar count has to go along with
    // kMusicSeconds, or the assertion stops the build.
    constexpr float kBar = 4 * kBeat;
    static_assert(kBars * kBar == kMusicSeconds);
    const std::size_t total = toSample(kBars * kBar);

    static constexpr std::array<float, 4> kRoot{45.0f, 41.0f, 48.0f, 43.0f};  // A2 F2 C3 G2
    // Close voicings, so the notes move little from chord to chord. The first note is the lowest,
    // not always the root: over C it is the G, 55.
    static constexpr std::array<std::array<float, 3>, 4> kTriad{
        {{57.0f, 60.0f, 64.0f}, {53.0f, 57.0f, 60.0f}, {55.0f, 60.0f, 64.0f}, {55.0f, 59.0f, 62.0f}}};
    static const std::vector<Note> kTune{{0, 69, 1},      {1, 72, 0.5}, {1.5f, 74, 0.5}, {2, 76, 1.5},
                                         {3.5f, 74, 0.5}, {4, 72, 1},   {5, 69, 1},      {6, 72, 1},
                                         {7, 77, 1},      {8, 76, 1.5}, {9.5f, 74, 0.5}, {10, 72, 1},
                                         {11, 67, 1},     {12, 71, 1},  {13, 74, 1},     {14, 74, 2}};
    static const std::vector<Note> kAnswer{
        {0, 76, 0.5}, {0.5f, 79, 0.5}, {1, 81, 1.5},  {2.5f, 79, 0.5},  {3, 76, 1},      {4, 77, 1},
        {5, 76, 0.5}, {5.5f, 74, 0.5}, {6, 72, 2},    {8, 74, 0.5},     {8.5f, 76, 0.5}, {9, 79, 1},
        {10, 76, 1},  {11, 72, 1},     {12, 74, 1.5}, {13.5f, 71, 0.5}, {14, 69, 2}};

    const Voice bass{Wave::Triangle, {0.005f, 0.08f, 0.6f, 0.04f}, 0.32f};
    const Voice pad{Wave::Sine, {0.3f, 0.5f, 0.7f, 0.4f}, 0.05f};
    const Voice padEdge{Wave::Triangle, {0.4f, 0.5f, 0.6f, 0.4f}, 0.03f};
    const Voice arp{Wave::Pulse25, {0.002f, 0.05f, 0.3f, 0.03f}, 0.06f};
    const Voice lead{Wave::Square, {0.01f, 0.1f, 0.6f, 0.08f}, 0.15f, 0.25f, 5.5f, 0.18f};
    const Voice echo{Wave::Pulse25, {0.01f, 0.1f, 0.5f, 0.08f}, 0.05f};
    const Voice kick{Wave::Sine, {0.001f, 0.1f, 0.0f, 0.02f}, 0.5f};
    const Voice snareBody{Wave::Triangle, {0.001f, 0.05f, 0.0f, 0.02f}, 0.12f};
    const Envelope snare{0.001f, 0.1f, 0.0f, 0.05f};
    const Envelope hat{0.001f, 0.02f, 0.0f, 0.01f};
    // Semitones above the root, in eighth notes. Root, fifth and octave belong to major and minor
    // chords alike, so one pattern serves all four.
    static constexpr std::array<float, 8> kBassSteps{0, 0, 12, 0, 7, 0, 12, 7};

    // Starting at the full length means the last resize can only cut, never lengthen.
    Buffer b(total, 0.0f);
    // A new seed for each snare and hat keeps the hits from being copies; starting at 1 keeps the
    // track the same each time.
    uint32_t seed = 1;
    for (int bar = 0; bar < kBars; ++bar) {
        const float at = bar * kBar;
        const std::size_t chord = static_cast<std::size_t>(bar % 4);
        for (std::size_t i = 0; i < kBassSteps.size(); ++i)
            addTone(b, at + i * kBeat / 2, midiToHz(kRoot[chord] + kBassSteps[i]), 0.2f, bass);
        for (float n : kTriad[chord]) {
            addTone(b, at, midiToHz(n), kBar - 0.2f, pad);
            addTone(b, at, midiToHz(n - 12.0f), kBar - 0.2f, padEdge);
        }
        if (bar < 4) addBell(b, at + 1.5f * kBeat, midiToHz(kTriad[chord][2] + 24.0f), 1.2f, 0.05f);
        if (bar >= 8) {
            for (int s = 0; s < 16; ++s) {
                // Every fourth step is the chord's lowest note an octave up: over A minor the
                // steps sound as 69, 72, 76, 81.
                const float n =
                    s % 4 == 3 ? kTriad[chord][0] + 12.0f : kTriad[chord][static_cast<std::size_t>(s % 4)];
                addTone(b, at + s * kBeat / 4, midiToHz(n + 12.0f), 0.08f, arp);
            }
        }
        // Drums: a kick on the bar in the drift, then the full beat.
        for (int beat = 0; beat < 4; ++beat) {
            const float t = at + beat * kBeat;
            if (beat == 0 || (bar >= 4 && beat == 2)) addGlide(b, t, 150.0f, 45.0f, 0.1f, kick);
            if (bar >= 4 && beat % 2 == 1) {
                addNoise(b, t, 0.1f, snare, 0.18f, 0.2f, seed++);
                addTone(b, t, 180.0f, 0.05f, snareBody);
            }
            if (bar >= 2) addNoise(b, t + kBeat / 2, 0.02f, hat, 0.06f, 0.0f, seed++);
        }
    }
    // Plays each note twice, as lead and as an echo 0.75 s later. Holding 0.9 of the written
    // length keeps repeated notes apart: one beat sounds for 0.45 s of 0.5. The tune's last note
    // in the final section starts at 31 s, so its echo starts at 31.75 and runs past the 32 s
    // loop.
    auto phrase = [&](const std::vector<Note>& notes, int firstBar) {
        const float at = firstBar * kBar;
        for (const Note& n : notes) {
            const float t = at + n.beat * kBeat;
            const float held = n.beats * kBeat * 0.9f;
            addTone(b, t, midiToHz(n.midi), held, lead);
            addTone(b, t + 3 * kBeat / 2, midiToHz(n.midi), held, echo);  // the echo wraps into the start
        }
    };
    phrase(kTune, 4);
    phrase(kAnswer, 8);
    phrase(kTune, 12);

    // Whatever rings past the end (releases, echoes) belongs to the start of the next time round.
    for (std::size_t i = total; i < b.size(); ++i) b[i % total] += b[i];
    b.resize(total);
    return toClip(kMusicName, b, 0.7f);
}

// The clip has the name and length of the real one. The flag belongs to this thread, so sounds
// being made on another are not affected. `make` takes no argument, so die needs a wrapper, such
// as a lambda without captures.
AudioClip Synth::silent(AudioClip (*make)()) {
    g_lengthOnly = true;
    AudioClip clip = make();
    g_lengthOnly = false;
    return clip;
}
