#pragma once
#include <future>
#include <map>
#include <string>
#include <vector>

#include "core/AudioConfig.h"
#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/SingleInstance.h"

class AudioDevice;
class AudioSource;
class World;

// Plays the background music and the short sound effects. Whether they are wanted is read from the
// stored "music" and "sound" switches (written by the settings panel) every time; a switch that was never
// stored counts as off. The music itself is set up by the world (track, loop, start on creation): this
// controller never starts it on its own, and the music switch only mutes or unmutes a playing track.
class MyAudioController : public ComponentBase<MyAudioController>, public SingleInstance<MyAudioController> {
  public:
    // The Part's name for the one live controller.
    inline static MyAudioController*& _instance = SingleInstance<MyAudioController>::instance;
    static MyAudioController* Instance() { return instance; }

    explicit MyAudioController(AudioDevice& device);
    // A copy made from a template is a new controller: it becomes the instance too.
    MyAudioController(const MyAudioController& other);
    ~MyAudioController() override;

    AudioSource* MusicPlayer = nullptr;
    AudioSource* SoundPlayer = nullptr;

    AudioClipRef winClip, failClip, buttonClip, levelUpClip, levelUp2Clip, errorTipClip, giftClip, reloadClip;
    std::vector<AudioClipRef> dieClips;
    // The tracks PlayMusic can load, by name.
    std::map<std::string, AudioClipRef> musicClips;

    // Plays `clip` once on the effects source, over whatever it already plays, when the stored "sound"
    // is 1; nothing for a null clip or with sound off.
    void PlaySound(const AudioClipRef& clip);
    void PlayWin();
    void PlayButton();
    void PlayLevelUp();
    void PlayLevelUp2();
    void PlayErrorTip();
    void PlayGift();
    void PlayReload();
    // One of the first three death sounds, picked by the game's random source (drawn even when sound is
    // off, so a run replays the same with the switch either way).
    void PlayDie();
    // Unmute / mute the music source if it is playing; a source that is not playing is left alone.
    void OpenMusic();
    void CloseMusic();
    // While the window is minimised: music and sounds hold where they are, then go on.
    void PauseAll();
    void ResumeAll();
    // With a music source and the stored "music" 1: replaces the track with the one called `name` and
    // plays it. An unknown name is logged and changes nothing.
    void PlayMusic(const std::string& name);

    AudioDevice& device() const { return *device_; }

    static bool soundOn();
    static bool musicOn();

    // Takes the music over once its synthesis (started by install for a device that is heard) is done.
    void update() override;

    // The game's sounds, synthesized on the first call and shared from then on.
    struct Clips {
        AudioClipRef win, fail, button, levelUp, levelUp2, errorTip, gift, reload;
        std::vector<AudioClipRef> die;
        std::map<std::string, AudioClipRef> music;
    };
    static const Clips& makeDefaultClips();
    // The effects alone, without the music (which takes most of the synthesis time).
    static const Clips& makeEffectClips();
    // The same clips, silent (Synth::silent): for a device nobody hears.
    static const Clips& makeSilentEffectClips();
    // Silence as long as the music and under its name: the track of a device nobody hears.
    static AudioClipRef silentMusic();
    // Gives this controller the clips of `clips`.
    void useClips(const Clips& clips);

    // Sets the device's music source up as `config` says: its track (one of musicClips), looping and
    // volume, and starts it when the world wants it playing from creation. An unknown track is logged
    // and leaves the source without music.
    void configureMusic(const AudioConfig& config);

    // Everything the world needs in one call: a root object "MyAudioController" carrying a controller
    // on `device`, with the game's sounds and the music set up from assets/world/audio.json (the built-in
    // settings, with an error in the log, when the file is unusable). A device nobody hears (headless runs)
    // gets the silent stand-in and the start is not held up by synthesis; a device that is heard gets the
    // track synthesized on a thread of its own, and the music starts when it is ready.
    static MyAudioController& install(World& world, AudioDevice& device);
    // Whether the music is still being synthesized.
    bool musicPending() const { return pendingMusic_.valid(); }
    // Waits for the music being synthesized and takes it over (tests, and a caller that needs it now).
    void finishMusic();

  private:
    AudioDevice* device_;
    std::future<AudioClipRef> pendingMusic_;
    AudioConfig pendingConfig_;
};
