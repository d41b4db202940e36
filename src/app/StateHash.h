#pragma once
#include <cstdint>
#include <string>

// A hash of the game's state for replays: the save record as stored (its JSON) and every crew member's
// and raider's status, action, floor and position to the bit. Two runs that agree on it agree on
// everything the record and the crew's movement hold.
class StateHash {
  public:
    // 16 hexadecimal digits; "none" before the record is loaded.
    static std::string now();
};
