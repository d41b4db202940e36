#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/WorldConfig.h"
#include "platform/Button.h"
#include "platform/GameLoop.h"
#include "platform/World.h"

class AudioDevice;
class Boat;
class Clock;
class GameController;
class GameObject;
class NavMesh;
class RandomEventAI;
class ShipHistory;

// Builds the world from the world data: the ship with its floors and its navigation mesh, the templates
// of machines, crew, enemies and floating texts, the arrival spawner, then the game controller with its
// floor buttons. Owns the world, its loop, the mesh, the templates and the buttons.
class WorldAssembly {
  public:
    WorldAssembly();
    ~WorldAssembly();

    // False with a one-line reason when the world data is unusable.
    bool build(Clock& clock, std::string& error);
    // Advances one frame of `dt` seconds.
    void frame(double dt) { loop_->frame(dt); }

    World& world() { return *world_; }
    GameLoop& loop() { return *loop_; }
    GameController& controller() { return *controller_; }
    Boat& boat() { return *boat_; }
    RandomEventAI& arrivals() { return *arrivals_; }
    NavMesh& navMesh() { return *navMesh_; }
    // The ship's history, recorded from the loaded record on (src/history).
    ShipHistory& history() { return *history_; }
    const WorldConfig& config() const { return config_; }

    static constexpr int kFloorButtons = 6;
    // Whether the run has no sound output (headless runs and tests); set before build().
    bool headlessAudio = true;
    // Whether the world carries the debug tools; set before build().
    bool debugTools = false;
    // Whether the world carries the interface (the floor buttons, every panel, the save notice); a world
    // of the rules alone, for tests of the commands, leaves it out. Set before build().
    bool withInterface = true;
    // How many threads step the floors' crowds (NavMesh::setCrowdThreads); 0 picks up to
    // kAutoCrowdThreads: one per floor of the largest ship, while that leaves half the machine's cores to
    // the rest (the game's other work, other programs). Every number plays the same game. Set before build().
    int crowdThreads = 0;
    static constexpr int kAutoCrowdThreads = 6;

  private:
    bool buildNavMesh(std::string& error);
    void buildTemplates();
    // The advert client, its service start-up and the banner, with the advert settings.
    void buildAdverts();
    // The game's start-up, run at the controller's creation step (docs/ARCHITECTURE.md, "Start-up").
    void startUp();
    GameObject& makeTemplate(const std::string& name);

    WorldConfig config_;
    std::unique_ptr<NavMesh> navMesh_;
    std::unique_ptr<World> world_;
    std::unique_ptr<GameLoop> loop_;
    std::unique_ptr<AudioDevice> audio_;
    std::vector<std::unique_ptr<GameObject>> templates_;
    Boat* boat_ = nullptr;
    RandomEventAI* arrivals_ = nullptr;
    GameController* controller_ = nullptr;
    GameObject* hide_ = nullptr;
    std::unique_ptr<ShipHistory> history_;
};
