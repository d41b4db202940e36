#include "app/OverviewView.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace {
// The room the overview's panel leaves, on the reference layout (bottom-left origin).
constexpr float kRoomBottom = 128, kRoomTop = 578;
constexpr float kFloorHeight = 8.0f;
}  // namespace

OverviewView::OverviewView(const WorldConfig& config) : config_(config), object_(World::makeDetached("OverviewCamera")) {
    camera_ = &object_->addComponent<Camera>();
}

OverviewView::~OverviewView() = default;

Camera& OverviewView::camera(int w, int h) {
    Camera& cam = *camera_;
    cam.viewportW = w;
    cam.viewportH = h;
    cam.pitchDeg = kPitchDeg;
    cam.yawDeg = 0;
    // A long lens: from far off every floor is seen from a little above, as a cross-section.
    cam.fovDeg = kFovDeg;
    if (config_.floors.empty()) return cam;
    // The ship's extent: every deck, and the floor above the top one for its ceiling.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const FloorConfig& f : config_.floors)
        for (const WalkRectConfig& r : f.walkable) {
            lo = glm::min(lo, f.position + glm::min(r.pos1, r.pos2));
            hi = glm::max(hi, f.position + glm::max(r.pos1, r.pos2));
        }
    hi.y += kFloorHeight;
    // Far enough that the ship's height fills the room between banner and menu bar (in reference pixels,
    // scaled to the output), aimed so the room's middle is the ship's middle.
    const float roomH = (kRoomTop - kRoomBottom) / 720.0f * static_cast<float>(h);
    const float tanHalf = std::tan(cam.fovDeg * 0.5f * 3.14159265f / 180.0f);
    const float pxPerUnitAt1 = static_cast<float>(h) * 0.5f / tanHalf;
    const float shipH = (hi.y - lo.y) * std::cos(kPitchDeg * 3.14159265f / 180.0f) +
                        (hi.z - lo.z) * std::sin(kPitchDeg * 3.14159265f / 180.0f);
    const float dist = pxPerUnitAt1 * shipH / roomH;
    const glm::vec3 centre = (lo + hi) * 0.5f;
    const float p = kPitchDeg * 3.14159265f / 180.0f;
    const glm::vec3 fwd(0, -std::sin(p), std::cos(p));
    // The room's middle sits above the screen's: shift the aim down by that much.
    const float offsetPx = ((kRoomTop + kRoomBottom) * 0.5f - 360.0f) / 720.0f * static_cast<float>(h);
    const glm::vec3 up(0, std::cos(p), std::sin(p));
    object_->setPosition(centre - fwd * dist - up * (offsetPx / pxPerUnitAt1 * dist));
    return cam;
}

UiRect OverviewView::band(int floor) {
    Camera& cam = camera(1280, 720);
    const auto n = static_cast<int>(config_.floors.size());
    if (floor < 0 || floor >= n) return {};
    const FloorConfig& f = config_.floors[static_cast<std::size_t>(floor)];
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f;
    for (const WalkRectConfig& r : f.walkable) {
        const glm::vec3 a = f.position + glm::min(r.pos1, r.pos2), b = f.position + glm::max(r.pos1, r.pos2);
        for (const glm::vec3& c : {a, b, glm::vec3(a.x, a.y, b.z), glm::vec3(b.x, a.y, a.z)}) {
            const glm::vec3 s = cam.WorldToScreenPoint(c);
            x0 = std::min(x0, s.x);
            x1 = std::max(x1, s.x);
            y0 = std::min(y0, s.y);
        }
    }
    // Up to the next floor's lowest point (or a floor's height above the top one).
    float y1;
    if (floor + 1 < n) {
        y1 = band(floor + 1).y;
    } else {
        const glm::vec3 top = f.position + glm::vec3(0, kFloorHeight, 0);
        y1 = cam.WorldToScreenPoint(top).y;
    }
    return {x0, y0, x1 - x0, std::max(10.0f, y1 - y0)};
}
