#pragma once

class GameObject;
class World;

// Puts the interface shell on the canvas once the world and the game controller exist: the main menu
// layer at the bottom, the settings panel above it and the message box on top, each panel hidden until
// it is opened. The menu's settings button opens the settings panel; its other menu buttons show the
// coming-soon tip until their panels bind themselves through MainMenuPanel::bindMenuButton.
class UiAssembly {
  public:
    static void build(World& world, GameObject& canvasRoot);
    // Moves the message box to the top of the canvas again, for panels added after build().
    static void keepMessageBoxOnTop(GameObject& canvasRoot);
};
