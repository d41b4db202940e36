#pragma once
#include <memory>

#include "core/WorldConfig.h"
#include "platform/ui/RectTransform.h"

class Camera;
class GameObject;

// Where the whole-ship overview looks from: a camera a little above level, far enough back that every
// floor of the ship shows as a cross-section, 0F at the bottom, centred on the room the overview's panel
// leaves between the banner and the menu bar. The same pose draws the overview and places the panel's
// floor bands, so a tap on a floor's band is a tap on that floor.
class OverviewView {
  public:
    static constexpr float kPitchDeg = 8.0f, kFovDeg = 10.0f;

    explicit OverviewView(const WorldConfig& config);
    ~OverviewView();

    // The camera for an output of w × h pixels.
    Camera& camera(int w, int h);
    // The band of floor `floor` on the 1280×720 reference layout (bottom-left origin): the height from
    // its deck's lowest point on screen to the ceiling under the next floor, as wide as its deck.
    UiRect band(int floor);

  private:
    const WorldConfig& config_;
    std::unique_ptr<GameObject> object_;
    Camera* camera_ = nullptr;
};
