#pragma once
#include <vector>

#include "core/HeroDef.h"

// The stat definitions the game controller loads at start: nine for crew members, five for enemies.
class HeroDefTables {
  public:
    static std::vector<HeroDef> crewDefs();
    static std::vector<HeroDef> enemyDefs();
};
