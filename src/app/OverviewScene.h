#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "app/CrewSilhouettes.h"
#include "core/WorldConfig.h"
#include "platform/Render3D.h"

class Camera;
class GameObject;
class World;

// The whole ship in one picture, for the overview: every floor a cross-section stacked from 0F at the
// bottom (its deck, back wall and trim in the floor's colours, its number), the lift shaft by the hatches,
// the machines, the crew and the raiders where they are, walking, working or asleep, and a crew member who
// changes floor riding the lift car up or down the shaft. Built to cost no more than the floor view: flat
// slabs rather than plates and seams, models drawn in boxes, no overhead bars or floating texts.
class OverviewScene {
  public:
    explicit OverviewScene(const WorldConfig& config);

    // Submits the picture to `r3` (begun on the overview camera) for time `now`.
    void draw(const World& world, Render3D& r3, int boughtFloors, double now, long long frame);

  private:
    struct ModelRef {
        const std::vector<PrimitiveConfig>* prims = nullptr;
        bool enemy = false;
        int machineType = -1;
    };
    struct Ride {
        float fromY = 0, toY = 0;
        double start = -10;
        glm::vec3 last{0};
        long long seen = 0;
    };
    void walk(const GameObject& obj, const glm::vec3& parentPos, int depth);
    void figure(const GameObject& obj, const glm::vec3& pos, const ModelRef& ref);
    void machine(const GameObject& obj, const glm::vec3& pos, const ModelRef& ref);
    void floors(int bought);

    const WorldConfig& config_;
    CrewSilhouettes silhouettes_;
    std::unordered_map<std::string, ModelRef> models_;
    std::unordered_map<const GameObject*, Ride> rides_;
    std::vector<std::string> labels_;
    Render3D* r3_ = nullptr;
    double now_ = 0;
    long long frame_ = 0;
    float shaftX_ = 0, shaftZ_ = 0;
};
