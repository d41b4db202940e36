#pragma once
#include <nlohmann/json.hpp>
#include <string>

class Hero;
class Machine;
class WorldAssembly;

// The game state as one JSON object keyed by the game's own names: the save record as held in memory
// and the controller's state.
class Snapshot {
  public:
    static nlohmann::ordered_json make(WorldAssembly& world);
    // Writes the snapshot to `file` ("-" for standard output); false with a reason when it cannot.
    static bool write(WorldAssembly& world, const std::string& file, std::string& error);
    static nlohmann::ordered_json heroJson(const Hero& h);
    static nlohmann::ordered_json machineJson(const Machine& m);
};
