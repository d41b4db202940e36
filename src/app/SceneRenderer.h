#pragma once
#include <SDL.h>

#include <glm/mat4x4.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/CrewSilhouettes.h"
#include "app/OverviewScene.h"
#include "app/OverviewView.h"
#include "app/StaticFloorCache.h"
#include "core/WorldConfig.h"
#include "platform/Render3D.h"

class Camera;
class GameObject;
class Renderer;
class World;

// Draws one frame of the world for a camera: space behind the ship, then the floor shown
// (GameController::instance->floor) with its deck, walls and lit exit hatch, its machines, the crew and
// raiders on it in the poses their animation parameters ask for, their overhead bars and the floating texts.
// Only objects standing on the shown floor are drawn: the floor above would sit between the camera and its
// deck.
class SceneRenderer {
  public:
    explicit SceneRenderer(const WorldConfig& config);

    // Sets the camera's viewport to the renderer's output and, when followFloorView, its pitch and yaw to
    // the shown floor's; then draws. The caller brackets it with beginFrame / endFrame and draws the
    // interface on top.
    void draw(const World& world, Camera& camera, Renderer& r);

    bool followFloorView = true;
    // The still part of the floor comes from a cached picture (StaticFloorCache); off, every piece is
    // drawn every frame.
    bool cacheFloor = true;
    // Triangles drawn by the last draw (with those of the floor's picture when it was made again).
    int trianglesDrawn() const { return render_.trianglesDrawn() + pictureTriangles_; }
    const StaticFloorCache& floorCache() const { return cache_; }
    // The floor the last draw showed.
    int shownFloor() const { return shownFloor_; }
    // Whether the last draw was the whole-ship overview.
    bool drewOverview() const { return drewOverview_; }

    // One model of the world data placed by `place`; pieces painted body or accent take those colours and
    // every colour is scaled by `shade` (greyed when knocked out).
    static void drawModel(Render3D& r3, const std::vector<PrimitiveConfig>& model, const glm::mat4& place,
                          Color body, Color accent, float shade = 1.0f);

  private:
    struct ModelRef {
        const std::vector<PrimitiveConfig>* prims = nullptr;
        bool enemy = false;
        int machineType = -1;
    };
    // What a crew member's look remembers between frames: where it stood, which way it faces and the
    // attacks already seen.
    struct Look {
        glm::vec3 lastPos{0};
        float yaw = 0;
        int attacksSeen = 0;
        double lungeStart = -10;
        long long seenFrame = 0;
        float phase = 0;
    };

    struct StillMachine {
        const GameObject* obj;
        glm::vec3 pos;
        ModelRef ref;
    };

    void drawBackground(Renderer& r, const Camera& camera, const FloorConfig& floor);
    void drawSky(Renderer& r, bool twinkling);
    void drawDeckBase(Renderer& r);
    SDL_FRect starRect(std::size_t i, const Camera& camera, float w, float h) const;
    void drawTwinkles(Renderer& r, const StaticFloorCache* over);
    void drawCached(Renderer& r, const Camera& camera, const FloorConfig& floor);
    void drawOverview(const World& world, Renderer& r);
    void measureCover(const Camera& camera, const FloorConfig& floor, int h);
    void makeBackground(Renderer& r);
    void drawDeck(const FloorConfig& floor);
    void drawLiveDeck(const FloorConfig& floor, double t);
    void walk(const GameObject& obj, const glm::vec3& parentPos, int depth);
    void drawHero(const GameObject& modelObj, const glm::vec3& pos, const ModelRef& ref);
    void drawMachine(const GameObject& obj, const glm::vec3& pos, const ModelRef& ref);
    void drawSprite(const GameObject& obj, const glm::vec3& pos);

    const WorldConfig& config_;
    CrewSilhouettes silhouettes_;
    Render3D render_;
    std::unordered_map<std::string, ModelRef> models_;
    std::unordered_map<const GameObject*, Look> looks_;
    struct Star {
        float x, y, size, speed, phase;
        Color color;
    };
    std::vector<Star> twinkles_;
    std::vector<glm::vec3> beds_;  // beds on the shown floor this frame
    std::vector<StillMachine> still_;  // machines of the cached picture this frame
    StaticFloorCache cache_;
    int pictureTriangles_ = 0;
    int skyRows_ = 0, coverRow_ = -1, coverRect_ = -1;
    int backgroundW_ = 0, backgroundH_ = 0;
    int shownFloor_ = 1;
    float deckY_ = 0;
    double now_ = 0, lastNow_ = 0;
    long long frame_ = 0;
    const Camera* camera_ = nullptr;
    OverviewView overviewView_;
    OverviewScene overviewScene_;
    bool drewOverview_ = false;
};
