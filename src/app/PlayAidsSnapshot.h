#pragma once
#include <nlohmann/json.hpp>

// The play aids in the state snapshot: the prices the wallet cannot pay now (the label's path, its text
// and what is missing) and the buttons drawn dimmed.
class PlayAidsSnapshot {
  public:
    static nlohmann::ordered_json make();
};
