#pragma once
#include <cstdint>

class KeyValueStore;

// The desktop settings of the settings page, kept in the settings store beside "music", "sound" and the
// language (never in the save record). Each reading is checked: a value outside its choices counts as
// the default.
//   musicVolume, soundVolume   percent, 0..100 in steps of kVolumeStep; absent 100 (the level the
//                              on/off switches of the settings panel turn on and off)
//   frameRate                  0: at most 60 frames a second, 30 after 30 s without input; 1: at most 30;
//                              2: battery saver (30 while playing, 15 after 30 s without input); absent 0
//                              (the window's FramePacer; the world keeps its own pace at every rate)
//   uiScale                    percent the interface's texts are drawn at: 100, 125 or 150; absent 100
//   guide                      the first-play guide's hints: 0 off, absent or 1 on
//   notifications              desktop notifications while the window is away: 1 on, absent or 0 off
class PlayerSettings {
  public:
    static constexpr const char* kMusicVolumeKey = "musicVolume";
    static constexpr const char* kSoundVolumeKey = "soundVolume";
    static constexpr const char* kFrameRateKey = "frameRate";
    static constexpr const char* kUiScaleKey = "uiScale";
    static constexpr const char* kHintsKey = "guide";
    static constexpr const char* kNotificationsKey = "notifications";
    static constexpr int32_t kVolumeStep = 10;

    enum class FrameRate : int32_t { Fps60 = 0, Fps30 = 1, BatterySaver = 2 };

    static int32_t musicVolume(const KeyValueStore& s);
    static int32_t soundVolume(const KeyValueStore& s);
    // Stored clamped to 0..100 and rounded to the step.
    static void setMusicVolume(KeyValueStore& s, int32_t percent);
    static void setSoundVolume(KeyValueStore& s, int32_t percent);
    static FrameRate frameRate(const KeyValueStore& s);
    static void setFrameRate(KeyValueStore& s, FrameRate f);
    // The longest a frame is allowed to be short by: 1/60 or 1/30 of a second.
    static double frameSeconds(FrameRate f);
    static int32_t uiScale(const KeyValueStore& s);
    static void setUiScale(KeyValueStore& s, int32_t percent);  // one of 100, 125, 150; others ignored
    static bool hints(const KeyValueStore& s);
    static void setHints(KeyValueStore& s, bool on);
    static bool notifications(const KeyValueStore& s);
    static void setNotifications(KeyValueStore& s, bool on);

    // The music and effects sources' levels (0..1) from the stored volumes.
    static void applyVolumes(const KeyValueStore& s);
};
