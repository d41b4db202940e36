#pragma once
#include <string>
#include <vector>

class GameSession;

// What the keys do, once a frame, for the window and for scripts alike:
//   Escape   closes the top-most thing: the message box as a tap beside it would (never its yes action),
//            else the top panel through its close button, else a machine being placed as its cancel would
//   Return   presses the default button of the message box (the tip's confirm, the confirm box's yes)
//   F3       shows and hides the debug panel (only with the debug tools)
//   F11      fullscreen on and off
//   F12      a screenshot into the data directory
class KeyCommands {
  public:
    // Every key name the game answers to, as the window and the script's `key` name them.
    static const std::vector<std::string>& names();
    static bool known(const std::string& name);

    static void apply(GameSession& session);

    // The single steps, for tests.
    static bool escape();
    static bool enter();
};
