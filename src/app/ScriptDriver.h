#pragma once
#include <functional>
#include <iosfwd>
#include <string>

class GameSession;

// Runs a script of one command a line against a running game, for tests, demos and bug reports:
//   wait S                    advance S seconds of game time, frame by frame
//   tap PATH                  tap the widget at that name path ("SetttingUI/up/CloseButton")
//   tapxy X Y                 tap a point of the 1280×720 layout (origin bottom-left)
//   drag X1 Y1 X2 Y2 [S]      press at the first point, move to the second over S seconds (0.3), release
//   pinch X Y D1 D2 [S]       two fingers around (X, Y) going from D1 to D2 pixels apart over S seconds
//   wheel N                   N wheel notches at the centre of the screen
//   key NAME                  a key press: Escape, Return, F3, F11, F12
//   screenshot FILE           PNG of the current frame
//   state FILE                the game state snapshot with the open panels and their texts ("-" = stdout)
//   text PATH                 prints the text of the label at PATH (or of the first label under it)
// Blank lines and lines starting with # are skipped. A failing command stops the run: the error names the
// line, and run() returns 3.
class ScriptDriver {
  public:
    // `advance(dt)` moves the game on by one frame of dt seconds (clock and loop).
    ScriptDriver(GameSession& session, std::function<void(double)> advance, std::ostream& out);

    int runFile(const std::string& path);
    int run(std::istream& in, const std::string& name);
    const std::string& lastError() const { return error_; }

    static constexpr double kFrame = 0.02;

  private:
    bool command(const std::string& line, std::string& error);
    void wait(double seconds);

    GameSession& session_;
    std::function<void(double)> advance_;
    std::ostream& out_;
    std::string error_;
};
