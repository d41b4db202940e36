/*
 * Translates between indices and live objects by searching the current ship's lists on each call.
 * Nothing is cached, so an index may name another object once a list has changed.
 */
#include "commands/WorldRefs.h"

#include <algorithm>

#include "core/Boat.h"
#include "core/BoatFloor.h"
#include "core/GameController.h"

namespace {
// Null while there is no game controller; the lookups below then answer null, false or -1.
const Boat* boat() {
    const GameController* gc = GameController::instance;
    return gc ? gc->boat : nullptr;
}
}  // namespace

Machine* WorldRefs::machine(int32_t floor, int32_t index) {
    const Boat* b = boat();
    const BoatFloor* f = b ? b->floorAt(floor) : nullptr;
    if (!f || index < 0 || index >= static_cast<int32_t>(f->machineList.size())) return nullptr;
    return f->machineList[static_cast<std::size_t>(index)];
}

bool WorldRefs::place(const Machine& machine, int32_t& floor, int32_t& index) {
    // Set first, so both false returns leave -1 in the two outputs.
    floor = index = -1;
    const Boat* b = boat();
    if (!b) return false;
    for (std::size_t k = 0; k < b->boatFloorList.size(); ++k) {
        const auto& list = b->boatFloorList[k]->machineList;
        // Compares addresses: an equal-looking copy of a machine is not found.
        auto it = std::find(list.begin(), list.end(), &machine);
        if (it != list.end()) {
            floor = static_cast<int32_t>(k);
            index = static_cast<int32_t>(it - list.begin());
            return true;
        }
    }
    return false;
}

Hero* WorldRefs::crew(int32_t index) {
    const Boat* b = boat();
    if (!b || index < 0 || index >= static_cast<int32_t>(b->HeroList.size())) return nullptr;
    return b->HeroList[static_cast<std::size_t>(index)];
}

// The -1 for a missing hero is an index crew() answers with null, so it can be passed on.
int32_t WorldRefs::crewIndex(const Hero& hero) {
    const Boat* b = boat();
    if (!b) return -1;
    auto it = std::find(b->HeroList.begin(), b->HeroList.end(), &hero);
    return it == b->HeroList.end() ? -1 : static_cast<int32_t>(it - b->HeroList.begin());
}
