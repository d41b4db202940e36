#pragma once
#include "app/FloorThemes.h"
#include "core/WorldConfig.h"

class Render3D;

// The props that make each floor its own room, along the far wall of its deck and out of the crew's way
// (the build box stays clear): crates and a rack by 0F's hatch, the bridge's consoles, the workshop's
// pipes, the garden's planters, the archive's shelves, the observatory's telescope. A few pieces each, so
// they cost little to draw; their lights blink on the game clock.
class DeckProps {
  public:
    static void draw(Render3D& r3, const FloorConfig& floor, const FloorTheme& theme, float t);
};
