/*
 * Looks up a floor by index, giving null outside the list.
 */
#include "core/Boat.h"

BoatFloor* Boat::floorAt(int index) const {
    if (index < 0 || index >= static_cast<int>(boatFloorList.size())) return nullptr;
    return boatFloorList[static_cast<std::size_t>(index)];
}
