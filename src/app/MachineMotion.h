#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

class Render3D;

// How a machine moves while it works, as a function of the game clock only (the same run draws the same):
// the crystal generator pulses and shards turn about it, the furnace's door glows and its chimney smokes,
// the space net's dish turns (a beacon circling its rim), the magic circle glows on the deck. The space
// net and the magic circle work on their own while they stand; the others only while crew work them, and
// rest otherwise.
class MachineMotion {
  public:
    static bool active(int machineType, bool crewWorking);
    // Where the model is drawn: `base` with the machine's breathing.
    static glm::mat4 place(int machineType, bool active, const glm::vec3& pos, float t);
    // What goes with the model while it works (glows, smoke, turning parts).
    static void extras(Render3D& r3, int machineType, bool active, const glm::vec3& pos, float t);
};
