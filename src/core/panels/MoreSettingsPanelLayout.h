#pragma once

class GameObject;

// Builds the second settings page (MoreSettingsPanel) under the canvas, hidden until it is opened.
class MoreSettingsPanelLayout {
  public:
    static GameObject& build(GameObject& canvas);
};
