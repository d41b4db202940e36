#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "app/WorldAssembly.h"
#include "core/SaveDataPo.h"
#include "platform/Clock.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/MemoryTableStore.h"
#include "platform/Random.h"

// A headless game in memory for tests, benchmarks and balance runs: its own simulated clock, seeded
// random source and store, optionally starting from a crafted save record, stepped in 0.02 s frames.
class Scenario {
  public:
    struct Setup {
        uint64_t seed = 1;
        std::string deviceId = "scenario-device-0001";
        bool chinese = false;
        std::string now = "2024-05-06 07:08:09";
        std::shared_ptr<SaveDataPo> record;  // null: a new game
        // The store the game saves into (not owned); null: an in-memory store of the scenario's own.
        KeyValueStore* store = nullptr;
        // The history's tables (not owned); null: in-memory tables of the scenario's own.
        TableStore* tables = nullptr;
        // False: the rules alone, without the interface (no panel, no canvas).
        bool withInterface = true;
        // Threads stepping the floors' crowds (WorldAssembly::crowdThreads; 0 automatic).
        int crowdThreads = 0;
    };

    explicit Scenario(Setup setup);
    ~Scenario();
    Scenario(const Scenario&) = delete;
    Scenario& operator=(const Scenario&) = delete;

    // Installs the services, stores the record and builds the world; false with a reason.
    bool build(std::string& error);
    // Runs whole frames of 0.02 s for `seconds` of simulated time.
    void run(double seconds);
    double now() const { return clock_.realtimeSinceStartup(); }

    WorldAssembly& world() { return *assembly_; }
    KeyValueStore& store() { return setup_.store ? *setup_.store : store_; }
    TableStore& tables() { return setup_.tables ? *setup_.tables : tables_; }
    SimulatedClock& clock() { return clock_; }
    Random& random() { return random_; }

    // A record with `crew` crew members and `machines` working machines spread over floors 1 to 5
    // (all floors unlocked), laid out on a grid inside each floor's build box, then `spaceNets` space nets
    // (which fill the bag, and so the record, as the run goes on) placed the same way.
    static std::shared_ptr<SaveDataPo> crewAndMachines(int crew, int machines, int spaceNets = 0);

    static constexpr double kFrame = 0.02;

  private:
    Setup setup_;
    SimulatedClock clock_;
    Random random_;
    MemoryKeyValueStore store_;
    MemoryTableStore tables_;
    std::unique_ptr<WorldAssembly> assembly_;
};
