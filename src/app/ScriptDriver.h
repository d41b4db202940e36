#pragma once
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

class GameObject;
class GameSession;

// Runs a script of one command a line against a running game, for tests, demos and bug reports. The
// commands are the rows of verbs() (`starboat --help-script` prints them); each line is a verb and the
// rest of the line, its arguments. Blank lines and lines starting with # are skipped; a UTF-8 byte order
// mark before the first line is too. A script is UTF-8 text: a line holding a NUL, a control character
// or malformed UTF-8 fails as a whole. A failing command stops the run: the error names the line, and
// run() returns 3. The game asked to quit (a signal, the window closed) ends the script where it is.
class ScriptDriver {
  public:
    // One command: its name, its arguments as the help shows them, what it does in one line, and the
    // member that runs it with the rest of the line (false with a reason in `error`).
    struct Verb {
        const char* name;
        const char* args;
        const char* help;
        bool (ScriptDriver::*run)(const std::string& rest, std::string& error);
    };
    static const std::vector<Verb>& verbs();
    // One line per verb: name, arguments and help, aligned.
    static std::string help();

    // `advance(dt)` moves the game on by one frame of dt seconds (clock and loop).
    ScriptDriver(GameSession& session, std::function<void(double)> advance, std::ostream& out);

    int run(std::istream& in, const std::string& name);
    const std::string& lastError() const { return error_; }
    // Asked once a frame while the script plays: true ends it there, with run() returning 0.
    void setStop(std::function<bool()> stop) { stop_ = std::move(stop); }
    // Whether the last run() ended early because the stop said so.
    bool stopped() const { return stopped_; }

    static constexpr double kFrame = 0.02;

    // Where a file a script writes goes: a relative name lands in the data directory.
    static std::string outputPath(const std::string& file);

  private:
    bool command(const std::string& line, std::string& error);
    void wait(double seconds);
    bool stopRequested() const;

    bool doWait(const std::string& rest, std::string& error);
    // The widget at a name path, or null with the reason in `error`.
    GameObject* widgetAt(const std::string& verb, const std::string& path, std::string& error);
    bool doTap(const std::string& rest, std::string& error);
    bool doTapOn(const std::string& rest, std::string& error);
    bool doTapXY(const std::string& rest, std::string& error);
    bool doDrag(const std::string& rest, std::string& error);
    bool doPinch(const std::string& rest, std::string& error);
    bool doWheel(const std::string& rest, std::string& error);
    bool doKey(const std::string& rest, std::string& error);
    bool doHover(const std::string& rest, std::string& error);
    bool doScreenshot(const std::string& rest, std::string& error);
    bool doState(const std::string& rest, std::string& error);
    bool doText(const std::string& rest, std::string& error);
    bool doAudit(const std::string& rest, std::string& error);

    GameSession& session_;
    std::function<void(double)> advance_;
    std::ostream& out_;
    std::string error_;
    std::function<bool()> stop_;
    bool stopped_ = false;
};
