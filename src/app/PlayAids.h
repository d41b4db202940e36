#pragma once

class GameObject;
struct WorldConfig;

// Connects the play aids to the game once the interface is built: the first-play guide to the state it
// reads (GuideSteps), the whole-ship overview to its camera (the bands where each floor is drawn), its
// button beside the floor buttons, Tab and the camera's zoom out past the floor view.
class PlayAids {
  public:
    static void wire(const WorldConfig& config, GameObject& canvasRoot);
};
