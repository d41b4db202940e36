#pragma once
#include <cstddef>

#include "platform/Color.h"

// Each floor's own look, so a glance tells which one is shown: the deck's plates and its lighter panels,
// the walls, the trim along their top and the lamps, and which props stand along its back wall (0F the
// armoury by the hatch, 1F the bridge, then the workshop, the garden, the archive and the observatory).
struct FloorTheme {
    Color deck, panel, wall, trim, lamp;
    enum class Props { Crates, Consoles, Pipes, Plants, Shelves, Telescope } props;
};

inline const FloorTheme& floorTheme(int floor) {
    static const FloorTheme themes[] = {
        {{0.30f, 0.25f, 0.24f, 1}, {0.36f, 0.29f, 0.27f, 1}, {0.45f, 0.38f, 0.36f, 1}, {0.95f, 0.45f, 0.2f, 1},
         {1.0f, 0.45f, 0.2f, 1}, FloorTheme::Props::Crates},
        {{0.27f, 0.30f, 0.37f, 1}, {0.31f, 0.34f, 0.42f, 1}, {0.42f, 0.46f, 0.55f, 1}, {0.7f, 0.78f, 0.6f, 1},
         {0.45f, 0.85f, 1.0f, 1}, FloorTheme::Props::Consoles},
        {{0.25f, 0.31f, 0.27f, 1}, {0.29f, 0.36f, 0.31f, 1}, {0.38f, 0.47f, 0.40f, 1}, {0.6f, 0.9f, 0.45f, 1},
         {0.45f, 1.0f, 0.55f, 1}, FloorTheme::Props::Pipes},
        {{0.29f, 0.26f, 0.36f, 1}, {0.34f, 0.30f, 0.42f, 1}, {0.45f, 0.40f, 0.55f, 1}, {0.8f, 0.6f, 1.0f, 1},
         {0.8f, 0.55f, 1.0f, 1}, FloorTheme::Props::Plants},
        {{0.33f, 0.30f, 0.23f, 1}, {0.39f, 0.35f, 0.27f, 1}, {0.50f, 0.45f, 0.34f, 1}, {1.0f, 0.82f, 0.35f, 1},
         {1.0f, 0.8f, 0.3f, 1}, FloorTheme::Props::Shelves},
        {{0.24f, 0.27f, 0.33f, 1}, {0.30f, 0.30f, 0.40f, 1}, {0.40f, 0.40f, 0.52f, 1}, {1.0f, 0.55f, 0.8f, 1},
         {1.0f, 0.5f, 0.8f, 1}, FloorTheme::Props::Telescope},
    };
    constexpr std::size_t n = sizeof themes / sizeof themes[0];
    return themes[static_cast<std::size_t>(floor < 0 ? 0 : floor) % n];
}
