// Music and sound effects: the stored switches, overlapping effects, the music button on a playing
// track, the death sound pick, the world's music set-up, the synthesized sounds and both devices.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/AudioConfig.h"
#include "core/MyAudioController.h"
#include "platform/SdlAudioDevice.h"
#include "platform/AudioSource.h"
#include "platform/Clock.h"
#include "platform/Host.h"
#include "platform/Log.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/Random.h"
#include "platform/Synth.h"
#include "platform/World.h"

namespace {

// The match is on the whole string and respects case, so an empty list gives false and "gift" does
// not match "gift2".
bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The clip is a constant level of 1000, so it is not silent, and its length is seconds times the
// default sampleRate with the fraction cut off. Tests use it where only the name and the running
// time matter, so they need no synthesis.
AudioClipRef shortClip(const std::string& name, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->samples.assign(static_cast<std::size_t>(seconds * clip->sampleRate), 1000);
    return clip;
}

// Declared ahead of its definition because the music tests use it before the section on
// synthesized sounds defines it. Both places lie in the same unnamed namespace, so they name one
// function.
int peakOf(const AudioClip& c);

class AudioFixture : public ::testing::Test {
  protected:
    // Host receives pointers to this fixture's own members, so they must be installed before a
    // controller is made and taken out before the fixture dies. The error count is reset because
    // several tests compare it with exact numbers, and errors are counted even while the log is
    // quiet.
    void SetUp() override {
        Log::setQuiet(true);
        Log::resetErrorCount();
        Host::Services s;
        s.clock = &clock;
        s.random = &random;
        s.store = &store;
        Host::install(s);
    }
    void TearDown() override {
        // Empty services replace the pointers to clock, random and store, which would otherwise
        // dangle once the fixture is destroyed.
        Host::install(Host::Services{});
        Log::setQuiet(false);
    }

    // The world's controller, made the way the program makes it.
    MyAudioController& install() { return MyAudioController::install(world, device); }

    // What the settings panel's buttons do: the click first, then the switch.
    void pressSoundButton(MyAudioController& audio) {
        // The click is judged by the value stored before the press. Swapping these two lines would
        // make switching on audible and switching off silent. A missing key reads as 0, and a
        // stored value other than 1 also turns into 1.
        audio.PlayButton();
        store.setInt("sound", store.getInt("sound", 0) == 1 ? 0 : 1);
    }
    void pressMusicButton(MyAudioController& audio) {
        audio.PlayButton();
        // The stored value decides the direction, not the volume that is heard. That is why the
        // first press after a start with music stored as 0 goes to OpenMusic, although the track
        // is already sounding.
        if (store.getInt("music", 0) == 1) {
            audio.CloseMusic();
            store.setInt("music", 0);
        } else {
            audio.OpenMusic();
            store.setInt("music", 1);
        }
    }

    // Effects started since the start, the music left out.
    std::vector<std::string> effectsPlayed() const {
        // played() is a history rather than the present state, so effects that have run out still
        // count until clearPlayed(). The music is recognised by its name alone, so an effect that
        // bore the same name would be left out too.
        std::vector<std::string> names;
        for (const auto& p : device.played())
            if (p.name != Synth::kMusicName) names.push_back(p.name);
        return names;
    }

    SimulatedClock clock;
    // The test that counts random draws builds a second generator with this same seed, so the two
    // numbers must change together.
    Random random{77};
    MemoryKeyValueStore store;
    World world;
    NullAudioDevice device;
};

// ---------------------------------------------------------------------------------------------------------
// The stored sound switch

TEST_F(AudioFixture, EffectsAreSilentUnlessSoundIsStoredAsOne) {
    struct Case {
        const char* what;
        // Runs on a store that has just been emptied, so each case states the whole of what is
        // stored.
        std::function<void(MemoryKeyValueStore&)> setUp;
        bool heard;
    };
    const std::vector<Case> cases{
        {"never stored", [](MemoryKeyValueStore&) {}, false},
        {"0", [](MemoryKeyValueStore& s) { s.setInt("sound", 0); }, false},
        {"2", [](MemoryKeyValueStore& s) { s.setInt("sound", 2); }, false},
        {"-1", [](MemoryKeyValueStore& s) { s.setInt("sound", -1); }, false},
        {"1", [](MemoryKeyValueStore& s) { s.setInt("sound", 1); }, true},
    };
    // One controller serves every case, so the switch has to be read from the store at each call.
    // A value remembered at set-up would fail the last case.
    MyAudioController& audio = install();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.deleteAll();
        // Also drops the entry for the music that install() started, though effectsPlayed() would
        // leave that out anyway.
        device.clearPlayed();
        c.setUp(store);
        audio.PlayWin();
        audio.PlayButton();
        audio.PlayLevelUp();
        audio.PlayLevelUp2();
        audio.PlayErrorTip();
        audio.PlayGift();
        audio.PlayReload();
        audio.PlayDie();
        audio.PlaySound(audio.failClip);
        // Nine calls were made: seven effects with a method of their own, one death sound, and the
        // fail clip handed to PlaySound directly. With 1 stored all nine are started, otherwise
        // none.
        EXPECT_EQ(effectsPlayed().size(), c.heard ? 9u : 0u);
    }
}

TEST_F(AudioFixture, SwitchingSoundOnIsSilentAndSwitchingItOffStillClicks) {
    MyAudioController& audio = install();
    pressSoundButton(audio);  // fresh install: on, but the click came before the switch
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_EQ(store.getInt("sound", 0), 1);

    pressSoundButton(audio);  // off: the click is heard, then silence
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"button"});
    audio.PlayGift();
    EXPECT_EQ(effectsPlayed().size(), 1u);
}

TEST_F(AudioFixture, EachEffectPlaysItsOwnClip) {
    store.setInt("sound", 1);
    MyAudioController& audio = install();
    // Each call is paired with the clip the controller holds for it. The lambdas capture the
    // controller by reference, so they may run only while it exists.
    const std::vector<std::pair<std::function<void()>, AudioClipRef>> cases{
        {[&] { audio.PlayWin(); }, audio.winClip},
        {[&] { audio.PlayButton(); }, audio.buttonClip},
        {[&] { audio.PlayLevelUp(); }, audio.levelUpClip},
        {[&] { audio.PlayLevelUp2(); }, audio.levelUp2Clip},
        {[&] { audio.PlayErrorTip(); }, audio.errorTipClip},
        {[&] { audio.PlayGift(); }, audio.giftClip},
        {[&] { audio.PlayReload(); }, audio.reloadClip},
    };
    std::set<const AudioClip*> distinct;
    for (const auto& [play, clip] : cases) {
        ASSERT_TRUE(clip);
        distinct.insert(clip.get());
        // The history must be empty before the call, since the music start and the previous effect
        // would break the count of exactly one.
        device.clearPlayed();
        play();
        ASSERT_EQ(device.played().size(), 1u);
        // Compares the pointers and not the names, so a copy of the right clip would not pass.
        EXPECT_EQ(device.played()[0].clip, clip) << clip->name;
        EXPECT_FALSE(device.played()[0].loop) << clip->name;
    }
    // Seven different pointers for seven calls means that no two effects share a clip. The fail
    // clip is missing from the table, so the next line checks separately that it exists and is not
    // one of the seven.
    EXPECT_EQ(distinct.size(), cases.size());
    EXPECT_TRUE(audio.failClip && !distinct.count(audio.failClip.get()));
}

TEST_F(AudioFixture, OverlappingEffectsAllSound) {
    store.setInt("sound", 1);
    MyAudioController& audio = install();
    audio.PlayWin();
    audio.PlayGift();  // the same frame
    audio.PlayWin();   // the same clip again does not cut the first
    const auto now = device.sounding();
    EXPECT_EQ(std::count(now.begin(), now.end(), "win"), 2);
    EXPECT_TRUE(contains(now, "gift"));
    EXPECT_TRUE(audio.SoundPlayer->isPlayingOneShot());

    // One-shots run out by themselves; the looping music goes on.
    device.advance(std::max(audio.winClip->seconds(), audio.giftClip->seconds()) + 0.01);
    EXPECT_EQ(device.sounding(), std::vector<std::string>{Synth::kMusicName});
    EXPECT_FALSE(audio.SoundPlayer->isPlayingOneShot());
}

TEST_F(AudioFixture, NullClipPlaysNothing) {
    store.setInt("sound", 1);
    MyAudioController& audio = install();
    // Sound is switched on, so the silence below comes from the missing clip and not from the
    // switch. A missing effect is an accepted state: the error count stays at 0.
    audio.reloadClip = nullptr;
    audio.PlayReload();
    audio.PlaySound(nullptr);
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_EQ(Log::errorCount(), 0);
}

// ---------------------------------------------------------------------------------------------------------
// The death sounds

TEST_F(AudioFixture, DeathSoundIsOneOfTheFirstThreeWhateverTheListHolds) {
    store.setInt("sound", 1);
    MyAudioController& audio = install();
    // The added clips lie behind the shipped ones. If the pick used the size of the list, "extra3"
    // to "extra5" would turn up among the 300 draws.
    for (int i = 3; i < 6; ++i) audio.dieClips.push_back(shortClip("extra" + std::to_string(i), 0.1f));
    std::set<std::string> picked;
    for (int i = 0; i < 300; ++i) audio.PlayDie();
    for (const auto& name : effectsPlayed()) picked.insert(name);
    // Equality of the sets asks for two things: no extra clip was picked, and each of the first
    // three was picked at least once. With 300 draws from a fixed seed the result is the same on
    // every run.
    EXPECT_EQ(picked, (std::set<std::string>{"die0", "die1", "die2"}));
}

TEST_F(AudioFixture, DeathSoundDrawsOnceFromTheGameRandomSourceEvenWhenSilent) {
    MyAudioController& audio = install();
    // Starts from the fixture's seed, so both generators agree as long as they have made the same
    // draws. After one PlayDie() and one range(0, 3) their next values match only if the
    // controller drew once, and if install() drew nothing. The stored sound switch therefore does
    // not shift later random results in the game.
    Random twin{77};
    audio.PlayDie();  // sound off
    twin.range(0, 3);
    EXPECT_EQ(random.next(), twin.next());
    EXPECT_TRUE(effectsPlayed().empty());
}

TEST_F(AudioFixture, TooFewDeathSoundsIsLoggedNotFatal) {
    store.setInt("sound", 1);
    MyAudioController& audio = install();
    // Leaves index 0 as the only valid pick, while the draw still ranges over 0 to 2. A draw of 0
    // is heard, and a draw of 1 or 2 must log an error instead of reading past the end.
    audio.dieClips.resize(1);
    int errors = 0, heard = 0;
    for (int i = 0; i < 60; ++i) {
        Log::resetErrorCount();
        device.clearPlayed();
        audio.PlayDie();
        errors += Log::errorCount();
        heard += static_cast<int>(effectsPlayed().size());
    }
    EXPECT_GT(heard, 0);
    EXPECT_GT(errors, 0);
    // Each call ends in exactly one of the two ways, so the sums add up to the number of calls. A
    // pick that was dropped without a word would make the total too small.
    EXPECT_EQ(heard + errors, 60);
}

// ---------------------------------------------------------------------------------------------------------
// Music

TEST_F(AudioFixture, StoredMusicOffStillPlaysTheTrackAtStartUntilTheButtonIsUsed) {
    store.setInt("music", 0);
    MyAudioController& audio = install();
    // The stored 0 has no effect on set-up: the track runs at full volume until a press changes
    // it. This pins the behaviour down, so reading the switch in install() would fail here.
    ASSERT_TRUE(audio.MusicPlayer->isPlaying());
    EXPECT_FLOAT_EQ(audio.MusicPlayer->volume(), 1.0f);
    ASSERT_EQ(device.played().size(), 1u);
    EXPECT_EQ(device.played()[0].name, Synth::kMusicName);
    EXPECT_TRUE(device.played()[0].loop);

    pressMusicButton(audio);  // stores 1 and sets volume 1: nothing audible changes
    EXPECT_EQ(store.getInt("music", 0), 1);
    EXPECT_FLOAT_EQ(audio.MusicPlayer->volume(), 1.0f);
    EXPECT_TRUE(contains(device.sounding(), Synth::kMusicName));

    pressMusicButton(audio);  // stores 0 and silences the track, which keeps running
    EXPECT_EQ(store.getInt("music", 0), 0);
    EXPECT_FLOAT_EQ(audio.MusicPlayer->volume(), 0.0f);
    EXPECT_TRUE(audio.MusicPlayer->isPlaying());
    EXPECT_FALSE(contains(device.sounding(), Synth::kMusicName));

    // The track lasts 32 seconds, so 120 seconds are three full rounds and three quarters of a
    // fourth. A source that ended while muted would not be sounding after the next press.
    device.advance(120.0);  // it loops on, muted, and comes back where it is
    pressMusicButton(audio);
    EXPECT_TRUE(contains(device.sounding(), Synth::kMusicName));
    EXPECT_EQ(device.played().size(), 1u);  // never restarted
}

TEST_F(AudioFixture, MusicButtonLeavesASourceThatIsNotPlayingAlone) {
    MyAudioController& audio = install();
    AudioSource& music = *audio.MusicPlayer;
    music.stop();
    // 0.4 is neither the 0 that CloseMusic sets nor the 1 that OpenMusic sets, so a write by
    // either of them would show.
    music.setVolume(0.4f);
    audio.CloseMusic();
    EXPECT_FLOAT_EQ(music.volume(), 0.4f);
    audio.OpenMusic();
    EXPECT_FLOAT_EQ(music.volume(), 0.4f);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_TRUE(device.sounding().empty());

    // A track that does not loop has stopped once it ran out: the button leaves it alone too.
    music.loop = false;
    // Half a second of sound and 0.6 seconds of time: the track has ended by itself, without a
    // call to stop(). CloseMusic must treat that like a stopped source.
    music.clip = shortClip("jingle", 0.5f);
    music.play();
    device.advance(0.6);
    audio.CloseMusic();
    EXPECT_FLOAT_EQ(music.volume(), 0.4f);
}

TEST_F(AudioFixture, MusicButtonWithoutAMusicSourceOnlyLogs) {
    MyAudioController& audio = install();
    // The source belongs to the device, so it stays valid after the controller's pointer is
    // cleared and its volume can still be checked through this copy.
    AudioSource* music = audio.MusicPlayer;
    audio.MusicPlayer = nullptr;
    audio.CloseMusic();
    EXPECT_EQ(Log::errorCount(), 1);
    audio.OpenMusic();
    EXPECT_EQ(Log::errorCount(), 2);
    EXPECT_FLOAT_EQ(music->volume(), 1.0f);
    store.setInt("music", 1);
    // Music is stored as 1 here, so the call is not turned away by the switch and really reaches
    // the case without a source. Unlike the two button methods it logs nothing, and the count
    // stays at 2.
    audio.PlayMusic(Synth::kMusicName);  // no source: nothing, and nothing to say
    EXPECT_EQ(Log::errorCount(), 2);
    EXPECT_EQ(device.played().size(), 1u);
}

TEST_F(AudioFixture, PlayMusicReplacesTheTrackOnlyWithMusicOn) {
    MyAudioController& audio = install();
    // Tracks are looked up by the key in this map, while the checks below read the name inside the
    // clip, so both are set to "calm".
    audio.musicClips["calm"] = shortClip("calm", 2.0f);

    audio.PlayMusic("calm");  // "music" never stored: off
    EXPECT_EQ(audio.MusicPlayer->clip->name, Synth::kMusicName);
    store.setInt("music", 0);
    audio.PlayMusic("calm");
    // The one entry is the track started by install(). Neither the missing value nor the stored 0
    // let "calm" start.
    EXPECT_EQ(device.played().size(), 1u);

    store.setInt("music", 1);
    audio.PlayMusic("calm");
    EXPECT_EQ(device.sounding(), std::vector<std::string>{"calm"});  // the old track stopped
    EXPECT_EQ(audio.MusicPlayer->clip->name, "calm");
    EXPECT_TRUE(device.played().back().loop);

    // The name is looked up before the running track is touched: an unknown one logs a single
    // error and "calm" goes on.
    audio.PlayMusic("no such track");
    EXPECT_EQ(Log::errorCount(), 1);
    EXPECT_EQ(device.sounding(), std::vector<std::string>{"calm"});
}

// ---------------------------------------------------------------------------------------------------------
// The world's set-up

TEST_F(AudioFixture, InstallMakesTheWorldControllerFromTheShippedSettings) {
    MyAudioController& audio = install();
    EXPECT_EQ(Log::errorCount(), 0);
    EXPECT_EQ(MyAudioController::Instance(), &audio);
    GameObject* holder = world.find("MyAudioController");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->getComponent<MyAudioController>(), &audio);
    // The controller works on the device's own two sources. Volume, clip and voices are therefore
    // the same whether a test looks through the controller or through the device.
    EXPECT_EQ(audio.MusicPlayer, &device.musicSource());
    EXPECT_EQ(audio.SoundPlayer, &device.effectsSource());
    EXPECT_GE(audio.dieClips.size(), 3u);

    AudioConfig shipped;
    std::string error;
    ASSERT_TRUE(shipped.load(error)) << error;
    // The track named in the settings must exist among the controller's clips, as configureMusic
    // logs an error and plays nothing for an unknown name.
    EXPECT_TRUE(audio.musicClips.count(shipped.musicClip)) << shipped.musicClip;
    EXPECT_TRUE(shipped.loop);
    EXPECT_TRUE(shipped.playOnStart);
    EXPECT_FLOAT_EQ(shipped.volume, 1.0f);
}

TEST_F(AudioFixture, InstanceFollowsTheLatestControllerAndIsClearedWithIt) {
    auto first = std::make_unique<MyAudioController>(device);
    EXPECT_EQ(MyAudioController::Instance(), first.get());
    // Making a copy moves Instance() to the copy, just as constructing a controller does.
    auto copy = first->clone();
    EXPECT_EQ(MyAudioController::Instance(), copy.get());
    copy.reset();
    // Destroying the current controller clears Instance() and does not fall back to the first one,
    // although that is still alive. Code that destroys a temporary copy is left without an
    // instance.
    EXPECT_EQ(MyAudioController::Instance(), nullptr);
    first.reset();
    EXPECT_EQ(MyAudioController::Instance(), nullptr);
}

TEST_F(AudioFixture, ANeverHeardDeviceGetsSilenceAndAHeardOneTheTrackOnceItIsMade) {
    // Headless: the track is silence of the music's length, playing at once; nothing was synthesized.
    MyAudioController& quiet = install();
    EXPECT_FALSE(quiet.musicPending());
    ASSERT_TRUE(quiet.MusicPlayer->isPlaying());
    const AudioClipRef& silent = quiet.MusicPlayer->clip;
    EXPECT_EQ(silent->name, Synth::kMusicName);
    EXPECT_FLOAT_EQ(silent->seconds(), Synth::kMusicSeconds);
    EXPECT_EQ(peakOf(*silent), 0);

    // A device that is heard: the first frames run while the track is made, then it plays.
    struct HeardDevice : NullAudioDevice {
        bool audible() const override { return true; }
    } heard;
    World other;
    MyAudioController& loud = MyAudioController::install(other, heard);
    // Holds whether or not the track is ready at this moment, so the test does not depend on
    // timing. What it rules out is something having been played while the music is still pending.
    EXPECT_TRUE(heard.played().empty() || loud.musicPending() == false);
    // Brings the pending work to its end, after which the track must be set and already playing
    // without a further call.
    loud.finishMusic();
    EXPECT_FALSE(loud.musicPending());
    ASSERT_TRUE(loud.MusicPlayer->isPlaying());
    EXPECT_EQ(loud.MusicPlayer->clip->name, Synth::kMusicName);
    EXPECT_GT(peakOf(*loud.MusicPlayer->clip), 1000);
    EXPECT_EQ(loud.MusicPlayer->clip->samples, Synth::music().samples);
}

TEST_F(AudioFixture, ConfiguredMusicCanWaitOrStartQuietly) {
    // Built directly and not through install(), so the shipped settings are not applied and
    // nothing plays yet. The clips must be handed over before configureMusic, which looks up the
    // track by name.
    MyAudioController audio(device);
    audio.useClips(MyAudioController::makeDefaultClips());

    AudioConfig waiting;
    waiting.playOnStart = false;
    audio.configureMusic(waiting);
    EXPECT_FALSE(audio.MusicPlayer->isPlaying());
    EXPECT_EQ(audio.MusicPlayer->clip->name, Synth::kMusicName);
    EXPECT_TRUE(device.played().empty());

    AudioConfig quiet;
    quiet.volume = 0.25f;
    quiet.loop = false;
    audio.configureMusic(quiet);
    // This is the first start in the history, as the waiting settings above set the clip without
    // playing it.
    ASSERT_EQ(device.played().size(), 1u);
    EXPECT_FLOAT_EQ(device.played()[0].volume, 0.25f);
    EXPECT_FALSE(device.played()[0].loop);

    AudioConfig unknown;
    unknown.musicClip = "missing";
    audio.configureMusic(unknown);
    EXPECT_EQ(Log::errorCount(), 1);
    // The quiet track from the settings before was running. An unknown name does not leave it
    // going, unlike PlayMusic, which keeps the old track.
    EXPECT_FALSE(audio.MusicPlayer->isPlaying());
}

TEST(AudioConfigTest, BadSettingsAreRefusedWithTheFileAndEntryNamed) {
    // Each text is paired with a word that the error has to contain. Past the first two, each text
    // has one wrong entry: an empty name, a string where a bool belongs, a missing entry, and
    // volumes just outside 0 to 1 on either side.
    const std::vector<std::pair<const char*, const char*>> cases{
        {"not json", "not valid JSON"},
        {R"({})", "music"},
        {R"({"music": {"clip": "", "loop": true, "playOnStart": true, "volume": 1}})", "clip"},
        {R"({"music": {"clip": "a", "loop": "yes", "playOnStart": true, "volume": 1}})", "loop"},
        {R"({"music": {"clip": "a", "loop": true, "volume": 1}})", "playOnStart"},
        {R"({"music": {"clip": "a", "loop": true, "playOnStart": true, "volume": 1.5}})", "volume"},
        {R"({"music": {"clip": "a", "loop": true, "playOnStart": true, "volume": -0.1}})", "volume"},
    };
    for (const auto& [text, word] : cases) {
        SCOPED_TRACE(text);
        AudioConfig config;
        // Marks the object before the failing load, to show that refused settings leave the name
        // as it was and not half replaced.
        config.musicClip = "kept";
        std::string error;
        EXPECT_FALSE(config.loadFromText(text, error));
        EXPECT_NE(error.find(AudioConfig::kFile), std::string::npos) << error;
        EXPECT_NE(error.find(word), std::string::npos) << error;
        EXPECT_EQ(config.musicClip, "kept");
    }
    AudioConfig config;
    std::string error;
    ASSERT_TRUE(config.loadFromText(
        R"({"music": {"clip": "b", "loop": false, "playOnStart": false, "volume": 0.5}})", error))
        << error;
    EXPECT_EQ(config.musicClip, "b");
    EXPECT_FALSE(config.loop);
    EXPECT_FALSE(config.playOnStart);
    EXPECT_FLOAT_EQ(config.volume, 0.5f);
}

// ---------------------------------------------------------------------------------------------------------
// The synthesized sounds

int peakOf(const AudioClip& c) {
    int peak = 0;
    // Samples are widened to int first, so -32768 counts as 32768, which an int16_t cannot hold. A
    // clip without samples gives 0.
    for (int16_t s : c.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

TEST(SynthTest, EffectsAreDeterministicShortAudibleAndDistinct) {
    const std::vector<std::function<AudioClip()>> makers{Synth::win,
                                                         Synth::fail,
                                                         Synth::button,
                                                         Synth::levelUp,
                                                         Synth::levelUp2,
                                                         Synth::errorTip,
                                                         Synth::gift,
                                                         Synth::reload,
                                                         [] { return Synth::die(0); },
                                                         [] { return Synth::die(1); },
                                                         [] { return Synth::die(2); }};
    std::set<std::string> names;
    std::vector<AudioClip> made;
    for (const auto& make : makers) {
        const AudioClip a = make();
        SCOPED_TRACE(a.name);
        // The maker runs a second time here, so a sound drawn from shared random state would
        // differ and fail.
        EXPECT_EQ(a.samples, make().samples);  // the same every time
        EXPECT_EQ(a.sampleRate, Synth::kRate);
        EXPECT_EQ(a.channels, 1);
        EXPECT_GE(a.seconds(), 0.03f);
        EXPECT_LE(a.seconds(), 1.2f);
        EXPECT_GT(peakOf(a), 32767 / 2);                 // loud enough to hear
        // The limit is 32767 * 0.8 = 26213.6, rounded to 26214, and the lower bound above is
        // 16383. Raising a sound's level past this eats into the room left for mixing.
        EXPECT_LE(peakOf(a), std::lround(32767 * 0.8));  // and headroom for several at once
        EXPECT_LT(std::abs(a.samples.back()), 100);      // dies away: no click at the end
        // Compares with the sounds made so far, and as the list grows each pair is compared once.
        for (const AudioClip& other : made) EXPECT_NE(a.samples, other.samples) << other.name;
        names.insert(a.name);
        made.push_back(a);
    }
    EXPECT_EQ(names.size(), makers.size());
    // Index 4 gives the same sound as index 1, as counting round after three sounds does, so an
    // index past the last one is still valid.
    EXPECT_EQ(Synth::die(4).samples, Synth::die(1).samples);
}

TEST(SynthTest, MusicIsADeterministicSeamlessLoop) {
    const AudioClip& music = *MyAudioController::makeDefaultClips().music.at(Synth::kMusicName);
    EXPECT_EQ(music.name, Synth::kMusicName);
    EXPECT_FLOAT_EQ(music.seconds(), 32.0f);
    EXPECT_EQ(music.samples, Synth::music().samples);
    EXPECT_GT(peakOf(music), 32767 / 2);

    // The jump from the last sample back to the first is no bigger than the jumps within the track.
    int largestJump = 0;
    for (std::size_t i = 1; i < music.samples.size(); ++i)
        largestJump = std::max(largestJump, std::abs(music.samples[i] - music.samples[i - 1]));
    EXPECT_LE(std::abs(music.samples.front() - music.samples.back()), largestJump);

    // Music all the way through: no second of it is silent.
    const std::size_t second = static_cast<std::size_t>(music.sampleRate);
    // The condition keeps the window inside the samples, so a last part shorter than a second
    // would be skipped. At 32 seconds there is none.
    for (std::size_t at = 0; at + second <= music.samples.size(); at += second) {
        int peak = 0;
        for (std::size_t i = at; i < at + second; ++i) peak = std::max(peak, std::abs(int{music.samples[i]}));
        EXPECT_GT(peak, 1000) << "second " << at / second;
    }
}

TEST(SynthTest, EnvelopeRisesHoldsAndReleasesToSilence) {
    // Rises to 1 in 0.1 s, falls to 0.5 in another 0.1 s, and fades over 0.2 s once let go. The
    // last argument is how long the note is held: at 1.1 s with a hold of 1.0 half the release is
    // over, so 0.5 has sunk to 0.25.
    const Synth::Envelope env{0.1f, 0.1f, 0.5f, 0.2f};
    EXPECT_FLOAT_EQ(Synth::envelope(env, -0.01f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Synth::envelope(env, 0.05f, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(Synth::envelope(env, 0.1f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(Synth::envelope(env, 0.5f, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(Synth::envelope(env, 1.1f, 1.0f), 0.25f);
    EXPECT_FLOAT_EQ(Synth::envelope(env, 1.2f, 1.0f), 0.0f);
    // Let go during the attack: the release starts from where the note had got to.
    EXPECT_FLOAT_EQ(Synth::envelope(env, 0.15f, 0.05f), 0.25f);
    EXPECT_FLOAT_EQ(Synth::midiToHz(69.0f), 440.0f);
    // Twelve semitones above 440 Hz double the frequency.
    EXPECT_NEAR(Synth::midiToHz(81.0f), 880.0f, 1e-3f);
}

// ---------------------------------------------------------------------------------------------------------
// The devices

TEST(AudioDeviceTest, SilentDeviceTracksVoicesAndVolumes) {
    NullAudioDevice device;
    AudioSource& fx = device.effectsSource();
    fx.setVolume(0.5f);
    fx.playOneShot(shortClip("a", 1.0f), 0.5f);
    // A null shot is ignored and leaves no entry, hence the single one below.
    fx.playOneShot(nullptr);
    ASSERT_EQ(device.played().size(), 1u);
    EXPECT_FLOAT_EQ(device.played()[0].volume, 0.25f);  // source volume times the shot's scale
    fx.setVolume(0.0f);
    EXPECT_TRUE(device.sounding().empty());  // a muted shot is not heard...
    EXPECT_TRUE(fx.isPlayingOneShot());      // ...but still runs
    fx.setVolume(1.0f);
    EXPECT_EQ(device.sounding(), std::vector<std::string>{"a"});
    // Values above 1 are cut to 1 rather than refused.
    fx.setVolume(7.0f);
    EXPECT_FLOAT_EQ(fx.volume(), 1.0f);

    AudioSource& music = device.musicSource();
    EXPECT_TRUE(music.loop);
    music.play();  // no clip: nothing
    EXPECT_FALSE(music.isPlaying());
    music.clip = shortClip("m", 0.5f);
    music.play();
    music.play();  // a second play restarts rather than doubling
    // Ten seconds are twenty rounds of the half-second clip. The list below holds "m" once, so the
    // second play() left no extra voice behind.
    device.advance(10.0);
    EXPECT_EQ(device.sounding(), std::vector<std::string>{"m"});
    music.stop();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_FALSE(AudioDevice::openForRun(true)->audible());  // headless runs stay silent
}

// The real mixer on SDL's dummy output, which consumes sound in real time without a sound card.
TEST(AudioDeviceTest, SdlDeviceMixesOverlappingEffectsAndLoopsMusic) {
    // Must come before the device is opened, since SDL picks its driver when audio starts. The
    // last argument overwrites a value already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Log::setQuiet(true);
    std::string error;
    auto device = SdlAudioDevice::open(error);
    if (!device) GTEST_SKIP() << "no SDL audio: " << error;
    std::string second;
    // Only one SDL device can be open at a time. The second attempt returns nothing and says why,
    // and leaves the first working.
    EXPECT_FALSE(SdlAudioDevice::open(second));
    EXPECT_FALSE(second.empty());

    const auto& clips = MyAudioController::makeDefaultClips();
    AudioSource& music = device->musicSource();
    music.clip = shortClip("loop", 0.05f);
    music.play();
    AudioSource& fx = device->effectsSource();
    for (int i = 0; i < 3; ++i) fx.playOneShot(clips.button);
    fx.playOneShot(clips.gift);
    // One music voice, three button clicks and one gift. They are counted straight after starting,
    // before the shortest of them can run out.
    EXPECT_EQ(device->channelsPlaying(), 5);

    // Real time has to pass here, because the dummy output is not driven by a simulated clock: 400
    // ms are eight rounds of the loop.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_TRUE(music.isPlaying());  // 50 ms clip, still going round
    music.setVolume(0.0f);
    EXPECT_TRUE(music.isPlaying());

    // Many effects at once find channels beyond the first allocation.
    for (int i = 0; i < SdlAudioDevice::kChannels + 4; ++i) fx.playOneShot(clips.gift);
    // At least, not exactly: the music takes a channel as well, and earlier gifts may still be
    // sounding.
    EXPECT_GE(device->channelsPlaying(), SdlAudioDevice::kChannels + 4);
    EXPECT_TRUE(music.isPlaying());

    music.stop();
    EXPECT_FALSE(music.isPlaying());
    // The device has to be released before the next open(), which would otherwise be refused like
    // the second one above.
    device.reset();
    // Closing it lets the next run open it again.
    auto again = SdlAudioDevice::open(error);
    EXPECT_TRUE(again) << error;
    Log::setQuiet(false);
}

}  // namespace

TEST_F(AudioFixture, MinimisingHoldsTheOutputAndRestoringLetsItGoOn) {
    store.setInt("music", 1);
    MyAudioController& audio = install();
    audio.OpenMusic();
    EXPECT_FALSE(device.paused());
    audio.PauseAll();
    EXPECT_TRUE(device.paused());
    audio.PauseAll();  // twice is once
    // A single resume undoes both pauses, so pausing is a state and not a count. Counting would
    // leave the output held here.
    audio.ResumeAll();
    EXPECT_FALSE(device.paused());
    // The music was held, not stopped: it is still the voice sounding.
    EXPECT_TRUE(device.musicSource().isPlaying());
}

TEST(AudioClipsTest, ARunNobodyHearsGetsSilentClipsOfTheSameLengths) {
    const auto& real = MyAudioController::makeEffectClips();
    const auto& silent = MyAudioController::makeSilentEffectClips();
    std::vector<std::pair<AudioClipRef, AudioClipRef>> pairs{
        {real.win, silent.win},         {real.fail, silent.fail},         {real.button, silent.button},
        {real.levelUp, silent.levelUp}, {real.levelUp2, silent.levelUp2}, {real.errorTip, silent.errorTip},
        {real.gift, silent.gift},       {real.reload, silent.reload}};
    // Stops the test if the sizes differ, because the loop below indexes the silent list by the
    // size of the real one.
    ASSERT_EQ(real.die.size(), silent.die.size());
    for (std::size_t i = 0; i < real.die.size(); ++i) pairs.emplace_back(real.die[i], silent.die[i]);
    for (const auto& [r, s] : pairs) {
        SCOPED_TRACE(r->name);
        EXPECT_EQ(s->name, r->name);
        EXPECT_EQ(s->sampleRate, r->sampleRate);
        // Equal sample counts at equal rates mean equal running times, so isPlayingOneShot() and
        // the like turn out the same in a run that is not heard.
        EXPECT_EQ(s->samples.size(), r->samples.size());
        EXPECT_TRUE(std::all_of(s->samples.begin(), s->samples.end(), [](int16_t v) { return v == 0; }));
        // Without this check two silent sets would pass the comparison.
        EXPECT_TRUE(std::any_of(r->samples.begin(), r->samples.end(), [](int16_t v) { return v != 0; }));
    }
}
