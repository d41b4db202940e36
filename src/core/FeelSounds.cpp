/*
 * Builds short sound cues in code and hands them to the audio controller. A play request first
 * passes the checks on controller, device and sound switch, then takes its clip from a table
 * indexed by cue. An empty slot is filled by running that cue's recipe, and later requests share
 * the stored clip.
 */
#include "core/FeelSounds.h"

#include <array>
#include <memory>

#include "core/MyAudioController.h"
#include "platform/AudioDevice.h"
#include "platform/Synth.h"

namespace {
using Wave = Synth::Wave;
using Voice = Synth::Voice;

AudioClip gain() {
    // Two bright coin pings, a fifth apart.
    Synth::Buffer b;
    Synth::addBell(b, 0.0f, Synth::midiToHz(88.0f), 0.25f, 0.3f);
    Synth::addBell(b, 0.07f, Synth::midiToHz(95.0f), 0.35f, 0.3f);
    return Synth::toClip("cue_gain", b, 0.6f);
}

// The second note starts 0.01 s after the 0.08 s of the first, a fifth higher (72 to 79), together
// with a triangle voice an octave below it (67).
AudioClip success() {
    Synth::Buffer b;
    const Voice v{Wave::Pulse25, {0.003f, 0.05f, 0.6f, 0.08f}, 0.3f};
    Synth::addTone(b, 0.0f, Synth::midiToHz(72.0f), 0.08f, v);
    Synth::addTone(b, 0.09f, Synth::midiToHz(79.0f), 0.18f, v);
    Synth::addTone(b, 0.09f, Synth::midiToHz(67.0f), 0.18f, Voice{Wave::Triangle, {0.01f, 0.05f, 0.7f, 0.1f}, 0.3f});
    return Synth::toClip("cue_success", b, 0.65f);
}

AudioClip failure() {
    Synth::Buffer b;
    Synth::addGlide(b, 0.0f, Synth::midiToHz(62.0f), Synth::midiToHz(50.0f), 0.3f,
                    Voice{Wave::Triangle, {0.005f, 0.08f, 0.7f, 0.1f}, 0.4f});
    Synth::addTone(b, 0.0f, Synth::midiToHz(55.0f), 0.25f, Voice{Wave::Square, {0.005f, 0.08f, 0.4f, 0.1f}, 0.12f});
    return Synth::toClip("cue_failure", b, 0.6f);
}

AudioClip levelUp() {
    // A quick rising arpeggio ending on a ringing octave.
    Synth::Buffer b;
    const Voice v{Wave::Square, {0.003f, 0.04f, 0.5f, 0.04f}, 0.22f};
    const std::array<float, 4> run{67.0f, 71.0f, 74.0f, 79.0f};
    // The notes start at 0, 0.055, 0.11 and 0.165 s, so the bell at 0.22 s lands on the next step;
    // a new spacing means moving the bell too.
    for (std::size_t i = 0; i < run.size(); ++i) Synth::addTone(b, 0.055f * i, Synth::midiToHz(run[i]), 0.05f, v);
    Synth::addBell(b, 0.22f, Synth::midiToHz(91.0f), 0.4f, 0.2f);
    return Synth::toClip("cue_levelUp", b, 0.65f);
}

AudioClip raidAlarm() {
    // A two-tone siren, three times.
    Synth::Buffer b;
    const Voice v{Wave::Saw, {0.01f, 0.05f, 0.8f, 0.05f}, 0.25f};
    for (int k = 0; k < 3; ++k) {
        // Each round lasts 0.36 s with the fall 0.18 s in, so the last fall starts at 0.72 + 0.18
        // = 0.9 s.
        Synth::addGlide(b, 0.36f * k, 520.0f, 780.0f, 0.16f, v);
        Synth::addGlide(b, 0.36f * k + 0.18f, 780.0f, 520.0f, 0.16f, v);
    }
    return Synth::toClip("cue_raidAlarm", b, 0.6f);
}

AudioClip purchase() {
    // A register's clack and bell.
    Synth::Buffer b;
    Synth::addNoise(b, 0.0f, 0.03f, {0.001f, 0.03f, 0.0f, 0.01f}, 0.5f, 0.4f, 7u);
    Synth::addBell(b, 0.04f, Synth::midiToHz(84.0f), 0.3f, 0.25f);
    Synth::addBell(b, 0.04f, Synth::midiToHz(91.0f), 0.3f, 0.15f);
    return Synth::toClip("cue_purchase", b, 0.6f);
}

AudioClip make(FeelSounds::Cue cue) {
    switch (cue) {
        case FeelSounds::Cue::Gain:
            return gain();
        case FeelSounds::Cue::Success:
            return success();
        case FeelSounds::Cue::Failure:
            return failure();
        case FeelSounds::Cue::LevelUp:
            return levelUp();
        case FeelSounds::Cue::RaidAlarm:
            return raidAlarm();
        case FeelSounds::Cue::Purchase:
            return purchase();
    }
    return gain();
}
}  // namespace

const char* FeelSounds::name(Cue cue) {
    // Indexed by the enumerator's value, so the order must follow Cue; a new cue also needs a
    // higher kCueCount and a case in make.
    static const char* const names[kCueCount] = {"gain", "success", "failure", "levelUp", "raidAlarm", "purchase"};
    return names[static_cast<int>(cue)];
}

AudioClipRef FeelSounds::clip(Cue cue) {
    static std::array<AudioClipRef, kCueCount> clips;
    AudioClipRef& c = clips[static_cast<std::size_t>(cue)];
    if (!c) c = std::make_shared<const AudioClip>(make(cue));
    return c;
}

void FeelSounds::play(Cue cue) {
    MyAudioController* audio = MyAudioController::instance;
    // The null test comes first because the next one goes through the pointer. Returning before
    // clip() means a switched-off cue is not synthesized either.
    if (!audio || !audio->device().audible() || !MyAudioController::soundOn()) return;
    audio->PlaySound(clip(cue));
}
