#pragma once
// Shared set-up for game tests: fresh host services (simulated clock at a fixed moment, seeded random
// source, in-memory store), a quiet log and a fresh language singleton.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/DataManager.h"
#include "core/MyI18N.h"
#include "platform/Clock.h"
#include "platform/Host.h"
#include "platform/Log.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/Random.h"
#include "rewards/AchiCounting.h"

class GameFixture : public ::testing::Test {
  protected:
    static constexpr const char* kDevice = "device-0123456789";

    void SetUp() override {
        Log::setQuiet(true);
        Log::resetErrorCount();
        clock.setStartDateTime(*DateTime::parse("2024-05-06 07:08:09"));
        installHost(kDevice, false);
    }
    void TearDown() override {
        dm.reset();
        MyI18N::resetForTests();
        Host::install(Host::Services{});
        Log::setQuiet(false);
    }

    void installHost(const std::string& deviceId, bool chinese) {
        Host::Services s;
        s.clock = &clock;
        s.random = &random;
        s.store = &store;
        s.device.deviceId = deviceId;
        s.device.systemLanguage = chinese ? "zh_CN.UTF-8" : "en_US.UTF-8";
        s.device.systemLanguageIsChinese = chinese;
        Host::install(s);
        MyI18N::resetForTests();
    }

    // A DataManager that has loaded whatever the store holds.
    DataManager& load() {
        dm.reset();
        dm = std::make_unique<DataManager>();
        dm->loadData();
        AchiCounting::listenTo(*dm);
        return *dm;
    }

    SimulatedClock clock;
    Random random{1234};
    MemoryKeyValueStore store;
    std::unique_ptr<DataManager> dm;
};
