#pragma once

class GameObject;

// Builds the research and build panel under the canvas: title bar and the grid of rows (made by the panel).
class BuildPanelLayout {
  public:
    static GameObject& build(GameObject& canvas);
};
