#pragma once
#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "platform/Event.h"

class GameSession;

// What the keys do, once a frame, for the window and for scripts alike:
//   Escape   closes the top-most thing: the message box as a tap beside it would (never its yes action),
//            else the top panel through its close button, else a machine being placed as its cancel would
//   Return   presses the focused button, else the default button of the message box (the tip's confirm,
//            the confirm box's yes); controller A does the same
//   F3       shows and hides the debug panel (only with the debug tools)
//   F11      fullscreen on and off
//   Tab, Shift+Tab, arrows (and a controller's pad or stick)
//            move the focus ring through the buttons of the panel on top (KeyFocus); over the menu
//            layer Tab opens the whole-ship overview where there is one
//   controller B           as Escape
//   controller shoulders   the floor below, the floor above
//   B C I S A , 0-5        the menu's buttons and the floors (MenuKeys), each switchable off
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
    // Tab (+1) and Shift+Tab (-1); Return and controller A; the shoulders (-1 down, +1 up a floor).
    static bool tab(int step);
    static bool press();
    static bool nextFloor(int step);
    // Where the next screenshot taken at `t` goes in `dir`: a name no file there has yet.
    static std::string screenshotPath(const std::string& dir, const DateTime& t);
    // Raised with the file's path after each screenshot is written (for the interface's notice).
    static Event<const std::string&>& screenshotSaved();
};
