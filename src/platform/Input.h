#pragma once
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

// The player's pointer, touches, wheel and keys for the current frame, in window pixels with the origin
// at the bottom-left (as the game's screen conversions use). The window's event pump or the script
// driver feeds it before a frame; endFrame() clears what lasts one frame only.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0};
    bool began = false;  // pressed this frame
    bool moved = false;  // moved this frame
};

class Input {
  public:
    static glm::vec2 mousePosition();
    static bool getMouseButtonDown(int button);  // pressed this frame
    static bool getMouseButton(int button);      // held
    static bool getMouseButtonUp(int button);    // released this frame
    static float mouseScrollDelta();             // wheel notches this frame (+ away from the player)
    static int touchCount();
    static const Touch& getTouch(int index);
    static bool getKeyDown(std::string_view name);  // "Escape", "F11", "F12", ...

    // Feeding.
    static void setMousePosition(glm::vec2 p);
    static void pressMouse(int button);
    static void releaseMouse(int button);
    static void addScroll(float notches);
    static void setTouches(std::vector<Touch> touches);
    static void pressKey(std::string name);
    static void endFrame();
    static void reset();
};
