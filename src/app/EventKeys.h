#pragma once
#include <SDL.h>

#include <vector>

// The window's keys and game controllers as the key names the game answers to (KeyCommands): keyboard
// presses (no repeats, none with Ctrl, Alt or the system key held), a controller's buttons and its left
// stick. The stick counts as the pad: pushed past kStickPress it presses once in that direction, and it
// must come back inside kStickRelease before it presses again. It opens every controller that is plugged
// in, at start and later, and closes them when they go.
class EventKeys {
  public:
    static constexpr int kStickPress = 16000;   // of 32767
    static constexpr int kStickRelease = 8000;

    EventKeys() = default;
    ~EventKeys();
    EventKeys(const EventKeys&) = delete;
    EventKeys& operator=(const EventKeys&) = delete;

    // The key the event stands for, or null. Controllers arriving and leaving are opened and closed here.
    const char* translate(const SDL_Event& e);
    static const char* keyName(const SDL_KeyboardEvent& k);

  private:
    const char* stick(int& state, int value, const char* less, const char* more);

    int stickX_ = 0, stickY_ = 0;  // -1, 0, +1: the direction the stick is held in
    std::vector<SDL_GameController*> pads_;
};
