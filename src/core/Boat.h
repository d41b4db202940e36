#pragma once
#include <vector>

#include "platform/Component.h"

class BoatFloor;
class Hero;

// The ship: its floors in index order and the crew and enemies aboard.
class Boat : public ComponentBase<Boat> {
  public:
    std::vector<BoatFloor*> boatFloorList;
    std::vector<Hero*> HeroList;
    std::vector<Hero*> EnemyList;

    // The floor at `index`, or null when there is no such floor.
    BoatFloor* floorAt(int index) const;
};
