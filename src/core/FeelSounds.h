#pragma once
#include "platform/AudioClip.h"

// The short cues of the game's feedback, made by our own synthesis like the other effects: a gain (coins
// landing), a success, a failure, a level up, the raid alarm and a purchase. Played through the effects
// source of MyAudioController, so they follow the sound switch; on a device nobody hears (headless runs,
// tests) nothing is synthesized or played.
class FeelSounds {
  public:
    enum class Cue { Gain, Success, Failure, LevelUp, RaidAlarm, Purchase };
    static constexpr int kCueCount = 6;

    static void play(Cue cue);
    // The clip of a cue, synthesized on first use and shared from then on.
    static AudioClipRef clip(Cue cue);
    static const char* name(Cue cue);
};
