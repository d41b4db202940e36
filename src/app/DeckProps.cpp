/*
 * Draws the decoration along the far wall of a floor, chosen by the floor's theme and coloured
 * partly from it. Positions are worked out anew on each call from the first walkable rectangle,
 * and the time t only drives the blinking lamps, so nothing is remembered between frames. A theme
 * value without a case draws nothing.
 */
#include "app/DeckProps.h"

#include <algorithm>
#include <cmath>

#include "platform/Render3D.h"

void DeckProps::draw(Render3D& r3, const FloorConfig& floor, const FloorTheme& th, float t) {
    // The front rectangle is read next, so a floor without one has to leave here.
    if (floor.walkable.empty()) return;
    const WalkRectConfig& w = floor.walkable.front();
    // Taking the minimum and maximum lets the two corners be given in either order.
    const glm::vec3 lo = floor.position + glm::min(w.pos1, w.pos2), hi = floor.position + glm::max(w.pos1, w.pos2);
    const float y = lo.y, z = hi.z - 1.2f;  // along the far wall
    // The margins differ at the two ends: with lo.x 0 and hi.x 20 the props are laid out from 3 to
    // 14.
    const float x0 = lo.x + 3.0f, x1 = hi.x - 6.0f;
    const Color dark{th.wall.r * 0.6f, th.wall.g * 0.6f, th.wall.b * 0.6f, 1};
    // The sum is compared with 0.3, so the lamp is lit while the sine is above -0.4, about 63% of
    // each cycle. The phase shifts a lamp against its neighbours.
    auto blink = [&](float phase) { return 0.5f + 0.5f * std::sin(t * 3.0f + phase) > 0.3f ? th.lamp : dark; };
    using S = Render3D::Shape;
    switch (th.props) {
        case FloorTheme::Props::Crates:
            for (int i = 0; i < 3; ++i) {
                const float x = x1 - static_cast<float>(i) * 1.7f;
                r3.shape(S::Box, {x, y + 0.75f, z}, {1.5f, 1.5f, 1.5f}, Color{0.55f, 0.38f, 0.2f, 1}, i * 9.0f);
            }
            // The lower crates reach y + 1.5; this one starts at y + 1.55, resting over the gap
            // between the first two.
            r3.shape(S::Box, {x1 - 0.9f, y + 2.2f, z}, {1.3f, 1.3f, 1.3f}, Color{0.62f, 0.44f, 0.24f, 1}, 20.0f);
            r3.shape(S::Box, {x0 + 1.0f, y + 1.2f, z}, {2.4f, 2.4f, 0.5f}, dark);
            r3.shape(S::Box, {x0 + 1.0f, y + 1.8f, z - 0.3f}, {0.5f, 0.2f, 0.1f}, blink(0));
            break;
        case FloorTheme::Props::Consoles:
            for (int i = 0; i < 4; ++i) {
                const float x = x0 + 2.0f + static_cast<float>(i) * 3.2f;
                r3.shape(S::Box, {x, y + 0.55f, z}, {2.6f, 1.1f, 1.2f}, dark);
                r3.shape(S::Box, {x, y + 1.2f, z + 0.2f}, {2.2f, 0.9f, 0.15f}, blink(static_cast<float>(i) * 1.7f));
            }
            break;
        case FloorTheme::Props::Pipes:
            // Centred between x0 and x1 and x1 - x0 long, so the pipe follows the floor's width.
            r3.shape(S::Cylinder, {(x0 + x1) * 0.5f, y + 2.4f, z + 0.6f}, {x1 - x0, 0.5f, 0.5f}, th.trim, 90.0f);
            for (int i = 0; i < 3; ++i)
                r3.shape(S::Cylinder, {x0 + 3.0f + static_cast<float>(i) * 6.0f, y + 1.2f, z + 0.6f}, {0.5f, 2.4f, 0.5f},
                         dark);
            r3.shape(S::Box, {x1 - 1.0f, y + 0.9f, z}, {1.8f, 1.8f, 1.4f}, dark);
            r3.shape(S::Sphere, {x1 - 1.0f, y + 2.0f, z - 0.5f}, {0.3f, 0.3f, 0.3f}, blink(1.0f));
            break;
        case FloorTheme::Props::Plants:
            for (int i = 0; i < 4; ++i) {
                const float x = x0 + 1.5f + static_cast<float>(i) * 3.5f;
                r3.shape(S::Box, {x, y + 0.4f, z}, {1.6f, 0.8f, 1.2f}, Color{0.45f, 0.3f, 0.2f, 1});
                r3.shape(S::Sphere, {x, y + 1.4f, z}, {1.4f, 1.4f, 1.2f}, Color{0.25f, 0.6f + 0.05f * i, 0.3f, 1});
            }
            break;
        case FloorTheme::Props::Shelves:
            for (int i = 0; i < 3; ++i) {
                const float x = x0 + 2.0f + static_cast<float>(i) * 4.0f;
                r3.shape(S::Box, {x, y + 1.3f, z}, {3.2f, 2.6f, 0.8f}, Color{0.42f, 0.28f, 0.16f, 1});
                // The rows sit at heights 0.5, 1.3 and 2.1, coloured lamp, trim, lamp.
                for (int k = 0; k < 3; ++k)
                    r3.shape(S::Box, {x, y + 0.5f + 0.8f * static_cast<float>(k), z - 0.3f}, {2.8f, 0.5f, 0.3f},
                             k % 2 ? th.trim : th.lamp);
            }
            break;
        case FloorTheme::Props::Telescope:
            r3.shape(S::Cylinder, {x1 - 1.5f, y + 0.6f, z}, {1.6f, 1.2f, 1.6f}, dark);
            r3.shape(S::Cylinder, {x1 - 1.5f, y + 2.0f, z}, {0.7f, 2.4f, 0.7f}, th.trim, 30.0f);
            r3.shape(S::Sphere, {x0 + 2.0f, y + 1.5f, z}, {2.0f, 2.0f, 2.0f}, Color{0.3f, 0.35f, 0.6f, 1});
            r3.shape(S::Sphere, {x0 + 2.0f, y + 1.5f, z - 1.0f}, {0.3f, 0.3f, 0.3f}, blink(2.0f));
            break;
    }
}
