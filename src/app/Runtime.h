#pragma once
#include <memory>
#include <string>

#include "app/Options.h"
#include "platform/Clock.h"
#include "platform/DirectoryLock.h"
#include "platform/HouseAdService.h"
#include "platform/KeyValueStore.h"
#include "platform/Random.h"

// The services of one run: data directory, log file, store, device, language, clock and random source,
// installed into Host, and the advert service of the run. Headless runs get a simulated clock, windowed runs the wall clock.
class Runtime {
  public:
    static constexpr const char* kStoreFile = "prefs.sqlite3";
    static constexpr const char* kBusyMessage = "another Starboat is running with this data directory";

    // False with a one-line reason when the data directory or the store cannot be used, or another game
    // holds the directory (busy() then says so). A game and every command that writes the record hold
    // the directory's lock until the runtime ends; `save export` and `save backups` only read.
    bool start(const Options& options, bool simulatedClock, std::string& error);
    ~Runtime();

    Clock& clock() { return *clock_; }
    SimulatedClock* simulatedClock() { return simulated_; }
    KeyValueStore& store() { return *store_; }
    uint64_t seed() const { return seed_; }
    const std::string& dataDir() const { return dataDir_; }
    bool busy() const { return busy_; }
    HouseAdService& ads() { return *ads_; }

  private:
    std::unique_ptr<Clock> clock_;
    SimulatedClock* simulated_ = nullptr;
    std::unique_ptr<Random> random_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<HouseAdService> ads_;
    uint64_t seed_ = 0;
    std::string dataDir_;
    bool busy_ = false;
    DirectoryLock lock_;
};
