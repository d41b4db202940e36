#pragma once
#include <memory>
#include <string>

#include "app/Options.h"
#include "platform/Clock.h"
#include "platform/HouseAdService.h"
#include "platform/KeyValueStore.h"
#include "platform/Random.h"

// The services of one run: data directory, log file, store, device, language, clock and random source,
// installed into Host, and the advert service of the run. Headless runs get a simulated clock, windowed runs the wall clock.
class Runtime {
  public:
    // False with a one-line reason when the data directory or the store cannot be used.
    bool start(const Options& options, bool simulatedClock, std::string& error);
    ~Runtime();

    Clock& clock() { return *clock_; }
    SimulatedClock* simulatedClock() { return simulated_; }
    KeyValueStore& store() { return *store_; }
    uint64_t seed() const { return seed_; }
    HouseAdService& ads() { return *ads_; }

  private:
    std::unique_ptr<Clock> clock_;
    SimulatedClock* simulated_ = nullptr;
    std::unique_ptr<Random> random_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<HouseAdService> ads_;
    uint64_t seed_ = 0;
};
