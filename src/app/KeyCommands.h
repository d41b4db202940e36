#pragma once
#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "platform/Event.h"

class GameSession;

// What the keys do, once a frame, for the window and for scripts alike:
//   Escape   closes the top-most thing: the message box as a tap beside it would (never its yes action),
//            else the top panel through its close button, else a machine being placed as its cancel would
//   Return   presses the default button of the message box (the tip's confirm, the confirm box's yes)
//   F3       shows and hides the debug panel (only with the debug tools)
//   F11      fullscreen on and off
//   F12      a screenshot into the data directory, named by the game clock's date and time
//            (screenshot-yyyyMMdd-HHmmss.png, then -2, -3... in the same second): never over an older one
class KeyCommands {
  public:
    // Every key name the game answers to, as the window and the script's `key` name them.
    static const std::vector<std::string>& names();
    static bool known(const std::string& name);

    static void apply(GameSession& session);

    // The single steps, for tests.
    static bool escape();
    static bool enter();
    // Where the next screenshot taken at `t` goes in `dir`: a name no file there has yet.
    static std::string screenshotPath(const std::string& dir, const DateTime& t);
    // Raised with the file's path after each screenshot is written (for the interface's notice).
    static Event<const std::string&>& screenshotSaved();
};
