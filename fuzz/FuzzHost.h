#pragma once
// The services a fuzz target plays against: a simulated clock at a fixed date, a seeded random source and
// a store in memory, installed into Host once for the whole fuzzing run, with the log kept quiet.
#include <cstdint>
#include <string>

#include "platform/Clock.h"
#include "platform/Host.h"
#include "platform/Log.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/Random.h"

struct FuzzHost {
    SimulatedClock clock;
    Random random;
    MemoryKeyValueStore store;

    FuzzHost(uint64_t seed, const std::string& deviceId, const std::string& dataDir = "") : random(seed) {
        Log::setQuiet(true);
        clock.setStartDateTime(*DateTime::parse("2024-05-06 07:08:09"));
        Host::Services s;
        s.clock = &clock;
        s.random = &random;
        s.store = &store;
        s.device.deviceId = deviceId;
        s.device.systemLanguage = "en_US.UTF-8";
        s.device.dataDir = dataDir;
        Host::install(s);
    }
};
