#pragma once
#include <memory>
#include <string>

#include "app/Options.h"
#include "platform/Clock.h"
#include "platform/DirectoryLock.h"
#include "platform/Host.h"
#include "platform/HouseAdService.h"
#include "platform/KeyValueStore.h"
#include "platform/Random.h"
#include "platform/TableStore.h"

// The services of one run: data directory, log file, store, device, language, clock and random source,
// installed into Host, and the advert service of the run. Headless runs get a simulated clock, windowed runs
// the wall clock.
//
// A damaged store (not a database, a damaged page, a directory in its place, or a record that cannot be
// read while a readable backup exists) is never taken for a new game: a game does not start and says
// which `save restore` brings back the newest readable backup; `save backups` never opens the store, and
// `save import` and `save restore` keep the damaged store aside under a dated name and build a new one.
class Runtime {
  public:
    static constexpr const char* kStoreFile = "prefs.sqlite3";
    static constexpr const char* kLogFile = "starboat.log";
    static constexpr const char* kBusyMessage = "another Starboat is running with this data directory";
    // What a damaged store kept aside is called: kStoreFile + kDamagedMark + yyyyMMdd-HHmmss.
    static constexpr const char* kDamagedMark = ".damaged-";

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

    // For `save import` and `save restore`: whether the store was found damaged (the store installed
    // meanwhile holds nothing), and why.
    bool storeDamaged() const { return damaged_; }
    const std::string& damage() const { return damage_; }
    // Moves the damaged store and its journal files aside under a dated name and opens a new, empty
    // store in its place, installed into Host. `keptAs` names the copy. False with the reason.
    bool replaceDamagedStore(std::string& keptAs, std::string& why);

    // The message of a game that finds the store damaged (`reason`): what is wrong and the command that
    // brings back the newest readable backup, with its time.
    std::string damagedMessage(const std::string& reason) const;

  private:
    // Opens the store file read-write under the lock's guard; `damaged` says whether a failure is damage.
    bool openStore(std::string& why, bool& damaged);

    std::unique_ptr<Clock> clock_;
    SimulatedClock* simulated_ = nullptr;
    std::unique_ptr<Random> random_;
    std::unique_ptr<KeyValueStore> store_;
    // The history's tables: in the store's file beside it, or in memory.
    std::unique_ptr<TableStore> tables_;
    std::unique_ptr<HouseAdService> ads_;
    Host::Services services_;
    uint64_t seed_ = 0;
    std::string dataDir_;
    std::string storePath_;
    std::string dataDirOption_, deviceIdOption_;  // as given on the command line, for the restore it names
    bool busy_ = false;
    bool damaged_ = false;
    std::string damage_;
    DirectoryLock lock_;
};
