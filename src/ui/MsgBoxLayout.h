#pragma once

class GameObject;

// Builds the message box panel "MsgBoxUI" under the canvas: a dimmed background button over the whole
// screen, the tip box and the confirm box, with its show-and-hide behaviour and its logic. The panel hides
// itself at its creation step.
class MsgBoxLayout {
  public:
    static GameObject& build(GameObject& canvas);
};
