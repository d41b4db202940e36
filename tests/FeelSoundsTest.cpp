// The feedback cues: six short, distinct sounds of our own synthesis, heard only on a device someone hears
// and only with the sound switch on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "core/FeelSounds.h"
#include "core/MyAudioController.h"
#include "platform/AudioDevice.h"
#include "platform/Clock.h"
#include "platform/Host.h"
#include "platform/Log.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/Random.h"
#include "platform/World.h"

namespace {
using Cue = FeelSounds::Cue;
// Both tests loop over this list and take their expected counts from its size, so a cue left out
// of it is neither checked nor played here.
constexpr Cue kCues[] = {Cue::Gain, Cue::Success, Cue::Failure, Cue::LevelUp, Cue::RaidAlarm, Cue::Purchase};

// Differs from its base only in answering that someone hears it; what was played is still read
// back through the base's played().
struct HeardDevice : NullAudioDevice {
    bool audible() const override { return true; }
};

class FeelSoundsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setQuiet(true);
        Host::Services s;
        s.clock = &clock;
        s.random = &random;
        s.store = &store;
        Host::install(s);
    }
    void TearDown() override {
        // The installed services point at this fixture's own members, so they are replaced with
        // empty ones before those members are destroyed.
        Host::install(Host::Services{});
        Log::setQuiet(false);
    }
    // Keeps the names that start with "cue_", in the order played, so any other sound the device
    // was given does not count.
    std::vector<std::string> cuesPlayed(const NullAudioDevice& device) const {
        std::vector<std::string> out;
        for (const auto& p : device.played())
            if (p.name.rfind("cue_", 0) == 0) out.push_back(p.name);
        return out;
    }

    SimulatedClock clock;
    Random random{5};
    MemoryKeyValueStore store;
};
}  // namespace

TEST_F(FeelSoundsTest, EveryCueIsShortAudibleAndItsOwn) {
    // Holds whole sample vectors: two cues with identical samples would merge into one entry and
    // leave the set smaller than the list.
    std::set<std::vector<int16_t>> distinct;
    std::set<std::string> names;
    for (Cue c : kCues) {
        SCOPED_TRACE(FeelSounds::name(c));
        const AudioClipRef clip = FeelSounds::clip(c);
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->seconds(), 0.1f);
        EXPECT_LT(clip->seconds(), 1.3f);
        int peak = 0;
        // Widened to int before the absolute value, so a sample of -32768 gives 32768, which an
        // int16_t cannot hold.
        for (int16_t v : clip->samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_GT(peak, 8000);
        distinct.insert(clip->samples);
        names.insert(clip->name);
        // Made once and shared.
        EXPECT_EQ(FeelSounds::clip(c), clip);
    }
    EXPECT_EQ(distinct.size(), std::size(kCues));
    EXPECT_EQ(names.size(), std::size(kCues));
}

TEST_F(FeelSoundsTest, CuesFollowTheSoundSwitchAndAreNeverPlayedOnADeviceNobodyHears) {
    struct Case {
        bool heard;
        // The value stored under "sound": 1 is on, 0 is off. Of the three cases only a heard
        // device with the switch on expects all six cues.
        int sound;
        std::size_t played;
    } cases[] = {{true, 1, std::size(kCues)}, {true, 0, 0}, {false, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.heard) + " " + std::to_string(c.sound));
        store.setInt("sound", c.sound);
        World world;
        HeardDevice heard;
        NullAudioDevice quiet;
        // A reference, so audible() still answers as the device chosen; a copy into the base type
        // would lose the override.
        NullAudioDevice& device = c.heard ? static_cast<NullAudioDevice&>(heard) : quiet;
        MyAudioController::install(world, device);
        for (Cue cue : kCues) FeelSounds::play(cue);
        EXPECT_EQ(cuesPlayed(device).size(), c.played);
    }
}
