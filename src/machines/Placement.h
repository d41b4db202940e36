#pragma once

class Machine;

// The world side of placing a machine: the game controller's placement state, the preview drawn in the
// shared placement material, and the end of a placement. The buttons that confirm or cancel it and the
// panel hidden meanwhile are the interface's part.
class Placement {
  public:
    // Marks the placement under way with `preview` as the machine being placed, gives every mesh of the
    // preview the placement material and runs the placement test once.
    static void begin(Machine& preview);
    // Clears the placement state and destroys the preview, which leaves the world's queries at once. Safe
    // when no placement is under way.
    static void end();
    // The preview of the placement under way, or null.
    static Machine* preview();
    // After a change of floor: the machine being placed moves to the centre of the new floor's build box
    // and its placement is tested again. Nothing while no placement is under way.
    static void followFloor(int floor);
};
