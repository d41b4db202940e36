#pragma once

class GameObject;

// Builds the settings panel "SetttingUI" under the canvas: the title bar with its close button, the page
// with the music and sound switches, and the two language buttons, with its show-and-hide behaviour and
// its logic. The panel hides itself at its first frame.
class SetttingUILayout {
  public:
    static GameObject& build(GameObject& canvas);
};
