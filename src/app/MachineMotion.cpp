/*
 * Gives four machine types their motion, computed from the time passed in with nothing remembered
 * between frames. One function decides whether a machine moves, one gives the transform of its
 * body and one draws the extra shapes around it. The last two need the same time and active flag
 * in a frame, or the crystal's body and its halo drift apart.
 */
#include "app/MachineMotion.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "core/MachineType.h"
#include "platform/Render3D.h"

namespace {
constexpr float kTurn = 6.2831853f;

// Does not clamp: 0 gives the first colour and 1 the second, and the callers here keep their
// factor in that range.
Color mix(Color a, Color b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

int kind(MachineType t) {
    return static_cast<int>(t);
}
}  // namespace

// The two named types move with or without crew; any other type moves only while crew work it.
bool MachineMotion::active(int type, bool crewWorking) {
    return type == kind(MachineType::m7_太空网) || type == kind(MachineType::m8_法阵) || crewWorking;
}

glm::mat4 MachineMotion::place(int type, bool active, const glm::vec3& pos, float t) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), pos);
    if (active && type == kind(MachineType::m1_水晶)) {
        const float k = 1.0f + 0.05f * std::sin(t * 5.0f);
        // Multiplied on the right, the stretch applies before the move, so the body pulses about
        // its own origin rather than the world's.
        m = glm::scale(m, glm::vec3(1.0f, k, 1.0f));
    }
    return m;
}

void MachineMotion::extras(Render3D& r3, int type, bool active, const glm::vec3& pos, float t) {
    if (!active) return;
    if (type == kind(MachineType::m1_水晶)) {
        // Three shards circling the crystal's tip, and a soft halo that swells with the pulse.
        for (int i = 0; i < 3; ++i) {
            // The shards sit a third of a turn apart. The angle is in radians for the position,
            // and the factor 57.3 turns it into degrees for the shape.
            const float a = t * 1.6f + static_cast<float>(i) * kTurn / 3.0f;
            const glm::vec3 at = pos + glm::vec3(std::cos(a) * 1.1f, 2.4f + 0.2f * std::sin(t * 3.0f + static_cast<float>(i)),
                                                 std::sin(a) * 1.1f);
            r3.shape(Render3D::Shape::Box, at, {0.22f, 0.45f, 0.22f}, Color{0.55f, 0.95f, 1.0f, 1}, a * 57.3f);
        }
        // The tip brightens with the pulse.
        const float p = 0.5f + 0.5f * std::sin(t * 5.0f);
        r3.shape(Render3D::Shape::Sphere, pos + glm::vec3(0, 3.25f + 0.1f * p, 0), glm::vec3(0.5f + 0.15f * p),
                 mix(Color{0.6f, 0.95f, 1.0f, 1}, Color{1.0f, 1.0f, 1.0f, 1}, p));
    } else if (type == kind(MachineType::m2_铁炉)) {
        // The door glows with the fire; smoke puffs rise from the chimney and thin out.
        const float flicker = 0.5f + 0.25f * std::sin(t * 11.0f) + 0.25f * std::sin(t * 7.3f);
        r3.shape(Render3D::Shape::Box, pos + glm::vec3(0, 0.8f, -1.17f), {0.8f, 0.5f, 0.06f},
                 mix(Color{0.9f, 0.3f, 0.05f, 1}, Color{1.0f, 0.85f, 0.3f, 1}, flicker));
        for (int i = 0; i < 3; ++i) {
            // Each puff's age runs from 0 to 1 and starts over, a third apart: at time 1 the ages
            // are 0.5, 0.83 and 0.17.
            const float k = std::fmod(t * 0.5f + static_cast<float>(i) / 3.0f, 1.0f);
            const float s = 0.35f + 0.6f * k;
            // The size is a product, so a puff first swells and then shrinks: 0.42 at the start,
            // about 0.46 halfway, 0.19 at the end.
            r3.shape(Render3D::Shape::Sphere, pos + glm::vec3(0.5f + 0.3f * k, 4.0f + 2.2f * k, 0.5f), glm::vec3(s * (1.2f - k)),
                     mix(Color{0.45f, 0.45f, 0.5f, 1}, Color{0.75f, 0.75f, 0.8f, 1}, k));
        }
    } else if (type == kind(MachineType::m7_太空网)) {
        // A beacon runs round the dish's rim: the dish turns.
        const float a = t * 1.2f;
        r3.shape(Render3D::Shape::Box, pos + glm::vec3(std::cos(a) * 2.4f, 2.72f, std::sin(a) * 2.4f), {0.35f, 0.2f, 0.35f},
                 Color{1.0f, 0.9f, 0.4f, 1}, a * 57.3f);
        // The body's transform does not turn for this type, so this bar shares the beacon's angle
        // to show the turn.
        r3.shape(Render3D::Shape::Box, pos + glm::vec3(0, 2.68f, 0), {4.4f, 0.03f, 0.12f}, Color{0.7f, 0.85f, 0.95f, 1},
                 a * 57.3f);
    } else if (type == kind(MachineType::m8_法阵)) {
        // The circle glows on the deck, brighter and dimmer in a slow breath.
        const float p = 0.5f + 0.5f * std::sin(t * 2.0f);
        r3.setLayer(Render3D::Layer::Ground);
        r3.shape(Render3D::Shape::Cylinder, pos + glm::vec3(0, 0.13f, 0), {3.4f + 0.6f * p, 0.02f, 3.4f + 0.6f * p},
                 mix(Color{0.35f, 0.1f, 0.6f, 1}, Color{0.8f, 0.45f, 1.0f, 1}, p));
        // The layer stays set on the renderer, so it is put back before the sphere and whatever is
        // drawn next.
        r3.setLayer(Render3D::Layer::Solid);
        r3.shape(Render3D::Shape::Sphere, pos + glm::vec3(0, 1.6f + 0.15f * std::sin(t * 1.3f), 0), glm::vec3(0.65f + 0.1f * p),
                 mix(Color{0.75f, 0.45f, 1.0f, 1}, Color{1.0f, 0.85f, 1.0f, 1}, p));
    }
}
