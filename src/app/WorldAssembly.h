#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/WorldConfig.h"
#include "platform/Button.h"
#include "platform/GameLoop.h"
#include "platform/World.h"

class Boat;
class Clock;
class GameController;

// Builds the world from the world data: the ship with its floors, then the game controller with its
// floor buttons. Owns the world, its loop and the buttons.
class WorldAssembly {
public:
    // False with a one-line reason when the world data is unusable.
    bool build(Clock& clock, std::string& error);
    // Advances one frame of `dt` seconds.
    void frame(double dt) { loop_->frame(dt); }

    World& world() { return *world_; }
    GameLoop& loop() { return *loop_; }
    GameController& controller() { return *controller_; }
    Boat& boat() { return *boat_; }
    const WorldConfig& config() const { return config_; }

    static constexpr int kFloorButtons = 6;

private:
    WorldConfig config_;
    std::unique_ptr<World> world_;
    std::unique_ptr<GameLoop> loop_;
    std::vector<std::unique_ptr<Button>> floorButtons_;
    Boat* boat_ = nullptr;
    GameController* controller_ = nullptr;
};
