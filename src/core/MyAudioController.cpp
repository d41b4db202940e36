/*
 * Plays one music track and short sound effects through two sources of an audio device, with clips
 * shared by reference. install builds the controller, gives it the effect clips and then obtains
 * the track in one of two ways: silence at once for a device nobody hears, or synthesis on another
 * thread for one that is heard. In the second case update polls for the result and finishMusic
 * passes it to configureMusic, which sets up the source. The effect methods all end in PlaySound,
 * where the stored switch is checked.
 */
#include "core/MyAudioController.h"

#include <chrono>
#include <memory>

#include "platform/AudioDevice.h"
#include "platform/AudioSource.h"
#include "platform/Host.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Synth.h"
#include "platform/World.h"

// Both sources and the device are held as plain pointers that the controller does not own, so the
// device has to outlive it.
MyAudioController::MyAudioController(AudioDevice& device)
    : MusicPlayer(&device.musicSource()), SoundPlayer(&device.effectsSource()), device_(&device) {}

// A std::future cannot be copied, so pendingMusic_ starts out invalid in the copy and only the
// original takes over a track still being synthesized.
MyAudioController::MyAudioController(const MyAudioController& other)
    : ComponentBase<MyAudioController>(other),
      SingleInstance<MyAudioController>(other),
      MusicPlayer(other.MusicPlayer),
      SoundPlayer(other.SoundPlayer),
      winClip(other.winClip),
      failClip(other.failClip),
      buttonClip(other.buttonClip),
      levelUpClip(other.levelUpClip),
      levelUp2Clip(other.levelUp2Clip),
      errorTipClip(other.errorTipClip),
      giftClip(other.giftClip),
      reloadClip(other.reloadClip),
      dieClips(other.dieClips),
      musicClips(other.musicClips),
      device_(other.device_) {}

MyAudioController::~MyAudioController() {}

bool MyAudioController::soundOn() {
    return Host::store().getInt("sound", 0) == 1;
}
bool MyAudioController::musicOn() {
    return Host::store().getInt("music", 0) == 1;
}

void MyAudioController::PlaySound(const AudioClipRef& clip) {
    if (!clip || !soundOn()) return;
    // Checked after the switch, so a missing source is logged only when a sound was actually
    // wanted.
    if (!SoundPlayer) {
        Log::error("SoundPlayer is null");
        return;
    }
    SoundPlayer->playOneShot(clip);
}

void MyAudioController::PlayWin() {
    PlaySound(winClip);
}
void MyAudioController::PlayButton() {
    PlaySound(buttonClip);
}
void MyAudioController::PlayLevelUp() {
    PlaySound(levelUpClip);
}
void MyAudioController::PlayLevelUp2() {
    PlaySound(levelUp2Clip);
}
void MyAudioController::PlayErrorTip() {
    PlaySound(errorTipClip);
}
void MyAudioController::PlayGift() {
    PlaySound(giftClip);
}
void MyAudioController::PlayReload() {
    PlaySound(reloadClip);
}

void MyAudioController::PlayDie() {
    const int32_t index = Host::random().range(0, 3);
    // dieClips is empty until useClips has filled it, so the drawn index is checked before use.
    if (index >= static_cast<int32_t>(dieClips.size())) {
        Log::error("dieClips has no entry " + std::to_string(index));
        return;
    }
    PlaySound(dieClips[static_cast<std::size_t>(index)]);
}

void MyAudioController::OpenMusic() {
    if (!MusicPlayer) {
        Log::error("MusicPlayer is null");
        return;
    }
    if (MusicPlayer->isPlaying()) MusicPlayer->setVolume(1.0f);
}

void MyAudioController::CloseMusic() {
    if (!MusicPlayer) {
        Log::error("MusicPlayer is null");
        return;
    }
    // Only the volume changes: the muted track keeps running, and OpenMusic can still find it
    // playing.
    if (MusicPlayer->isPlaying()) MusicPlayer->setVolume(0.0f);
}

void MyAudioController::PlayMusic(const std::string& name) {
    if (!MusicPlayer || !musicOn()) return;
    // Looked up before the source is stopped, so an unknown name does not interrupt the current
    // track.
    const auto it = musicClips.find(name);
    if (it == musicClips.end()) {
        Log::error("no music track called '" + name + "'");
        return;
    }
    if (MusicPlayer->isPlaying()) MusicPlayer->stop();
    MusicPlayer->clip = it->second;
    MusicPlayer->play();
}

namespace {
// Moves the samples into one constant clip; copying the reference later copies no sound data.
AudioClipRef share(AudioClip c) {
    return std::make_shared<const AudioClip>(std::move(c));
}
}  // namespace

const MyAudioController::Clips& MyAudioController::makeDefaultClips() {
    static const Clips clips = [] {
        Clips c = makeEffectClips();
        c.music[Synth::kMusicName] = share(Synth::music());
        return c;
    }();
    return clips;
}

AudioClipRef MyAudioController::silentMusic() {
    static const AudioClipRef clip = [] {
        AudioClip c;
        c.name = Synth::kMusicName;
        c.sampleRate = Synth::kRate;
        c.channels = 1;
        // With one channel, seconds times rate is the number of samples: 2 seconds at 1000 a
        // second would give 2000 zeros.
        c.samples.assign(static_cast<std::size_t>(Synth::kMusicSeconds * static_cast<float>(Synth::kRate)),
                         0);
        return share(std::move(c));
    }();
    return clip;
}

const MyAudioController::Clips& MyAudioController::makeEffectClips() {
    static const Clips clips = [] {
        Clips c;
        c.win = share(Synth::win());
        c.fail = share(Synth::fail());
        c.button = share(Synth::button());
        c.levelUp = share(Synth::levelUp());
        c.levelUp2 = share(Synth::levelUp2());
        c.errorTip = share(Synth::errorTip());
        c.gift = share(Synth::gift());
        c.reload = share(Synth::reload());
        for (int i = 0; i < 3; ++i) c.die.push_back(share(Synth::die(i)));
        return c;
    }();
    return clips;
}

const MyAudioController::Clips& MyAudioController::makeSilentEffectClips() {
    static const Clips clips = [] {
        Clips c;
        c.win = share(Synth::silent(Synth::win));
        c.fail = share(Synth::silent(Synth::fail));
        c.button = share(Synth::silent(Synth::button));
        c.levelUp = share(Synth::silent(Synth::levelUp));
        c.levelUp2 = share(Synth::silent(Synth::levelUp2));
        c.errorTip = share(Synth::silent(Synth::errorTip));
        c.gift = share(Synth::silent(Synth::gift));
        c.reload = share(Synth::silent(Synth::reload));
        // Synth::die needs an index, so a lambda fixes it. The order matches makeEffectClips, so
        // the same draw in PlayDie picks the silent twin of the same sound.
        c.die.push_back(share(Synth::silent([] { return Synth::die(0); })));
        c.die.push_back(share(Synth::silent([] { return Synth::die(1); })));
        c.die.push_back(share(Synth::silent([] { return Synth::die(2); })));
        return c;
    }();
    return clips;
}

void MyAudioController::useClips(const Clips& clips) {
    winClip = clips.win;
    failClip = clips.fail;
    buttonClip = clips.button;
    levelUpClip = clips.levelUp;
    levelUp2Clip = clips.levelUp2;
    errorTipClip = clips.errorTip;
    giftClip = clips.gift;
    reloadClip = clips.reload;
    dieClips = clips.die;
    // Replaces the whole map. The effect-only sets carry no music, so a track has to be added
    // after this call, as install does.
    musicClips = clips.music;
}

void MyAudioController::configureMusic(const AudioConfig& config) {
    if (!MusicPlayer) {
        Log::error("MusicPlayer is null");
        return;
    }
    AudioSource& source = *MusicPlayer;
    // Stopped before anything changes; loop and volume are then applied even when the track turns
    // out to be unknown.
    source.stop();
    source.loop = config.loop;
    source.setVolume(config.volume);
    const auto it = musicClips.find(config.musicClip);
    if (it == musicClips.end()) {
        Log::error(std::string(AudioConfig::kFile) + ": music: no track called '" + config.musicClip + "'");
        source.clip = nullptr;
        return;
    }
    source.clip = it->second;
    if (config.playOnStart) source.play();
}

MyAudioController& MyAudioController::install(World& world, AudioDevice& device) {
    AudioConfig config;
    std::string error;
    if (!config.load(error)) {
        Log::error(error);
        // Drops whatever the failed load may already have filled in.
        config = AudioConfig{};
    }
    MyAudioController& controller = world.create("MyAudioController").addComponent<MyAudioController>(device);
    // A run nobody hears (headless, no sound device) plays silent clips of the same lengths, so every
    // source plays exactly as long as it would, without the cost of making the sounds.
    controller.useClips(device.audible() ? makeEffectClips() : makeSilentEffectClips());
    // The silent track is ready at once, so no thread is started; pendingMusic_ stays invalid and
    // update has nothing to do.
    if (!device.audible()) {
        controller.musicClips[Synth::kMusicName] = silentMusic();
        controller.configureMusic(config);
        return controller;
    }
    // The track takes a while to synthesize: the first frames run without it.
    controller.pendingConfig_ = config;
    // The task touches no member, so the controller changes only on the thread that calls update
    // or finishMusic. A future from std::async waits in its destructor, so destroying the
    // controller during synthesis blocks until the track is done.
    controller.pendingMusic_ = std::async(std::launch::async, [] { return share(Synth::music()); });
    return controller;
}

void MyAudioController::PauseAll() {
    device_->setPaused(true);
}

void MyAudioController::ResumeAll() {
    device_->setPaused(false);
}

void MyAudioController::update() {
    // The zero wait only asks whether the result is there and never blocks. valid() has to come
    // first, because waiting on an invalid future is undefined.
    if (pendingMusic_.valid() && pendingMusic_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        finishMusic();
}

void MyAudioController::finishMusic() {
    if (!pendingMusic_.valid()) return;
    // get() blocks until the track is ready and leaves the future invalid, so the takeover happens
    // once. The track must be in musicClips before configureMusic looks it up by name.
    musicClips[Synth::kMusicName] = pendingMusic_.get();
    configureMusic(pendingConfig_);
}
