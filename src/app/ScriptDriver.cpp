/*
 * Plays a text script against a running game session: run reads a command a line, command finds
 * its first word in the verb table, and the handler there sends input, writes output or checks the
 * interface. Handlers that send input advance the game by at least one frame before returning, so
 * the next line meets a game that has moved on. A handler that fails returns false with a message,
 * which run prefixes with script name and line number and turns into exit code 3. Waits and
 * gestures ask stopRequested between frames, so a stop can cut them short.
 */
#include "app/ScriptDriver.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "app/GameSession.h"
#include "app/KeyCommands.h"
#include "app/LayoutAudit.h"
#include "app/InputFile.h"
#include "app/Options.h"
#include "app/OutputGuard.h"
#include "app/Snapshot.h"
#include "app/WorldTargets.h"
#include "core/GameController.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/Input.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UiCanvas.h"

// advance must hold a callable, because the handlers call it without testing it; stop_ may stay
// empty.
ScriptDriver::ScriptDriver(GameSession& session, std::function<void(double)> advance, std::ostream& out)
    : session_(session), advance_(std::move(advance)), out_(out) {}

namespace {
// Where a line stops being text a script may hold: the first byte that is not printable UTF-8 (a NUL,
// a control character other than a tab, a C1 control, or a malformed sequence), else npos. Such a line
// is refused whole rather than cut short at the NUL or echoed raw into the player's terminal.
std::size_t firstNonText(const std::string& line) {
    // Bytes are read as unsigned because a plain char may be signed, and every byte from 0x80 up
    // would then compare as below 0x20.
    const auto* p = reinterpret_cast<const unsigned char*>(line.data());
    const std::size_t n = line.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            if ((c < 0x20 && c != '\t') || c == 0x7F) return i;
            ++i;
            continue;
        }
        // The lead byte fixes the sequence length and the range of the second byte; any further
        // bytes need only lie in 0x80 to 0xBF.
        std::size_t len = 0;
        unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            if (c == 0xC2) lo = 0xA0;  // U+0080 to U+009F are control codes
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            // A lower second byte after E0, or after F0 below, would be an overlong form of a
            // shorter sequence. ED stops at 0x9F to keep out the surrogates, and F4 at 0x8F to
            // stay within U+10FFFF.
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            // Reached by 0x80 to 0xC1 and 0xF5 to 0xFF: stray continuation bytes, the overlong
            // leads C0 and C1, and leads beyond Unicode.
            return i;
        }
        // The length test comes first, so a sequence cut off by the end of the line is refused
        // before its missing bytes are read. The index returned is that of the lead byte, not of
        // the byte that broke the sequence.
        if (i + len > n || p[i + 1] < lo || p[i + 1] > hi) return i;
        for (std::size_t k = 2; k < len; ++k)
            if (p[i + k] < 0x80 || p[i + k] > 0xBF) return i;
        i += len;
    }
    return std::string::npos;
}

// A word of the script inside an error message, cut when it is long.
std::string scriptWord(const std::string& word) {
    constexpr std::size_t kLongest = 60;
    if (word.size() <= kLongest) return "\"" + word + "\"";
    // word[cut] is the first byte dropped. If a three-byte character fills bytes 59 to 61,
    // word[60] is a continuation byte, so cut steps back to 59 and the whole character goes.
    std::size_t cut = kLongest;
    while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) --cut;  // a whole character
    return "\"" + word.substr(0, cut) + "...\"";
}

// U+FEFF in UTF-8. It is well-formed text, so firstNonText would let it through and it would stick
// to the first command word; its three bytes match the erase in run.
constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";
}  // namespace

// Returns 0 when the script ends, a stop is requested or the player quits, and 3 at the first line
// that fails, with the reason in error_. stopped_ tells a requested stop from the other endings
// that return 0.
int ScriptDriver::run(std::istream& in, const std::string& name) {
    std::string line;
    int number = 0;
    stopped_ = false;
    while (std::getline(in, line)) {
        if (stopRequested()) {
            stopped_ = true;
            return 0;
        }
        // Blank and comment lines count too, so the number in an error matches the one an editor
        // shows.
        ++number;
        // getline leaves the carriage return of a CRLF ending in place, and firstNonText would
        // refuse it as a control character, so it has to go first.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Editors that save "UTF-8 with BOM" put one before the first line.
        if (number == 1 && line.rfind(kByteOrderMark, 0) == 0) line.erase(0, 3);
        // The check runs before comments are skipped, so a bad byte in a # line ends the script as
        // well. The column reported counts bytes from 1, not characters.
        if (const std::size_t bad = firstNonText(line); bad != std::string::npos) {
            char byte[8];
            std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(line[bad]));
            error_ = name + ":" + std::to_string(number) + ": not a line of text (byte " + byte +
                     " at column " + std::to_string(bad + 1) +
                     "); a script is UTF-8 text, one command a line";
            return 3;
        }
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::string why;
        if (!command(line.substr(first), why)) {
            error_ = name + ":" + std::to_string(number) + ": " + why;
            return 3;
        }
        // The player quit from the settings page: the rest of the script has no game to play.
        if (session_.quitAsked()) return 0;
    }
    // Catches a stop that arrived during the last command, after the final check inside the loop.
    stopped_ = stopRequested();
    return 0;
}

// With no stop_ set, the answer is false and a script runs to its end.
bool ScriptDriver::stopRequested() const {
    return stop_ && stop_();
}

// Rounds to the nearest whole frame, so a time under half of kFrame advances nothing. A stop ends
// the wait early without an error; run notices it before the next line.
void ScriptDriver::wait(double seconds) {
    const int64_t frames = static_cast<int64_t>(std::llround(seconds / kFrame));
    for (int64_t i = 0; i < frames && !stopRequested(); ++i) advance_(kFrame);
}

namespace {
// A label on the object itself wins over one further down.
Label* labelAt(GameObject& o) {
    if (auto* l = o.getComponent<Label>()) return l;
    return o.getComponentInChildren<Label>(true);
}

// A button can be hidden by its own visible flag while its object is still active, so both are
// tested.
bool shown(const GameObject& o) {
    if (!o.activeInHierarchy()) return false;
    if (const auto* b = o.getComponent<UIButton>()) return b->button.visible;
    return true;
}
}  // namespace

// The one list of commands: command dispatches through it and help prints it, so a new row reaches
// both. Being a local static, it is built on first use.
const std::vector<ScriptDriver::Verb>& ScriptDriver::verbs() {
    static const std::vector<Verb> table{
        {"wait", "S", "advance S seconds of game time, frame by frame", &ScriptDriver::doWait},
        {"tap", "PATH", "tap the widget at that name path (\"SetttingUI/up/CloseButton\")",
         &ScriptDriver::doTap},
        {"tapon", "NAME",
         "tap where the world object NAME is drawn: machine1_0, crew0, enemy3 (the state lists them)",
         &ScriptDriver::doTapOn},
        {"tapxy", "X Y", "tap a point of the 1280x720 layout (origin bottom-left)", &ScriptDriver::doTapXY},
        {"drag", "X1 Y1 X2 Y2 [S]",
         "press at the first point, move to the second over S seconds (0.3), release", &ScriptDriver::doDrag},
        {"pinch", "X Y D1 D2 [S]",
         "two fingers around (X, Y) going from D1 to D2 pixels apart over S seconds", &ScriptDriver::doPinch},
        {"wheel", "N", "N wheel notches at the centre of the screen", &ScriptDriver::doWheel},
        {"hover", "PATH", "rest the pointer on the middle of the widget at PATH (tooltips)", &ScriptDriver::doHover},
        {"key", "NAME",
         "a key or controller button: Escape, Return, Tab, BackTab, Up, Down, Left, Right, B, C, I, S, A, Comma, "
         "0-5, F3, F11, F12, PadA, PadB, PadUp, PadDown, PadLeft, PadRight, PadLeftShoulder, PadRightShoulder",
         &ScriptDriver::doKey},
        {"screenshot", "FILE", "PNG of the current frame", &ScriptDriver::doScreenshot},
        {"state", "FILE", "the game state snapshot with the open panels and their texts (\"-\" = stdout)",
         &ScriptDriver::doState},
        {"text", "PATH", "print the text of the label at PATH (or of the first label under it)",
         &ScriptDriver::doText},
        {"audit", "PANEL",
         "fail when the shown PANEL reaches over the bars, or a text of it runs out of its box or over another",
         &ScriptDriver::doAudit},
    };
    return table;
}

std::string ScriptDriver::help() {
    std::size_t width = 0;
    // The width is that of the longest name, a space and its arguments: "wait S" counts 6. As it
    // is the maximum over the same table, the resize below only pads and never cuts.
    for (const Verb& v : verbs())
        width = std::max(width, std::string(v.name).size() + 1 + std::string(v.args).size());
    std::string out = "Script commands, one a line (blank lines and lines starting with # are skipped):\n";
    for (const Verb& v : verbs()) {
        std::string head = std::string(v.name) + " " + v.args;
        head.resize(width, ' ');
        out += "  " + head + "  " + v.help + "\n";
    }
    return out;
}

bool ScriptDriver::command(const std::string& line, std::string& error) {
    std::istringstream words(line);
    std::string verb, rest;
    words >> verb;
    // The rest of the line reaches the handler as one string, so a path may contain spaces, and
    // trailing blanks stay part of it. For a verb on its own rest stays empty, and each handler
    // reports that in its own words.
    std::getline(words >> std::ws, rest);
    for (const Verb& v : verbs())
        if (verb == v.name) return (this->*v.run)(rest, error);
    error = "unknown command " + scriptWord(verb) + " (starboat --help-script lists them)";
    return false;
}

namespace {
// The numbers of a command's arguments: `n` of them, and up to `optional` more. Each word is one whole
// finite number: "nan", "inf", "1e999" or "5x" is an error, never a word quietly dropped.
bool numbers(const char* verb, const std::string& rest, std::vector<double>& v, std::size_t n,
             std::size_t optional, std::string& error) {
    std::istringstream in(rest);
    std::string word;
    while (in >> word) {
        const char* first = word.data();
        const char* last = first + word.size();
        // from_chars accepts a minus sign but no plus, so "+5" is read from the 5. A lone "+" is
        // left as it is and fails to parse.
        if (word.size() > 1 && *first == '+') ++first;
        double x = 0;
        const auto [end, ec] = std::from_chars(first, last, x);
        // Three separate failures: ec covers text that is no number or is out of range, end short
        // of last covers a tail as in "5x", and isfinite covers "nan" and "inf", which from_chars
        // does parse.
        if (ec != std::errc() || end != last || !std::isfinite(x)) {
            error = std::string(verb) + ": " + scriptWord(word) + " is not a finite number";
            return false;
        }
        v.push_back(x);
    }
    // Counts what is in v, so callers must pass it empty. After success v[0] to v[n-1] exist, and
    // an optional value has to be looked for by size.
    if (v.size() < n || v.size() > n + optional) {
        error = std::string(verb) + " expects " + std::to_string(n) +
                (optional ? " to " + std::to_string(n + optional) : "") + " numbers";
        return false;
    }
    return true;
}

// A length of time a command takes: from 0 to ten years, like `wait`.
bool duration(const char* verb, double seconds, std::string& error) {
    // Written as a test for the accepted range, so a NaN would fail it too. A negative time never
    // reaches the frame counts.
    if (seconds >= 0 && seconds <= Options::kMaxSeconds) return true;
    error = std::string(verb) + " needs a time from 0 to 315360000 seconds (ten years)";
    return false;
}

// Frames of a gesture lasting `seconds`: at least one.
int64_t gestureSteps(double seconds) {
    // The minimum of one also protects the callers, which divide by the step count: a gesture of 0
    // seconds jumps to its end in a single step.
    return std::max<int64_t>(1, std::llround(seconds / ScriptDriver::kFrame));
}

glm::vec2 point(double x, double y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}
}  // namespace

bool ScriptDriver::doWait(const std::string& rest, std::string& error) {
    std::vector<double> v;
    if (!numbers("wait", rest, v, 1, 0, error) || !duration("wait", v[0], error)) return false;
    wait(v[0]);
    return true;
}

// Returns null with error filled in when the path is empty, there is no canvas or nothing matches.
// A widget returned therefore proves that UiCanvas::instance is set, which doTap relies on.
GameObject* ScriptDriver::widgetAt(const std::string& verb, const std::string& path, std::string& error) {
    if (path.empty()) {
        error = verb + " needs a widget path";
        return nullptr;
    }
    UiCanvas* canvas = UiCanvas::instance;
    std::string why;
    GameObject* w = canvas ? canvas->findPath(path, &why) : nullptr;
    if (!w) {
        // An ambiguous name lists its matches; a missing one points at the list of every widget.
        error = "no widget " + path + (why.empty() ? std::string() : ": " + why) +
                " (starboat --list-widgets lists them)";
    }
    return w;
}

// Does not ask shown, unlike doTap, and advances no frame.
bool ScriptDriver::doText(const std::string& rest, std::string& error) {
    GameObject* w = widgetAt("text", rest, error);
    if (!w) return false;
    Label* l = labelAt(*w);
    if (!l) {
        error = rest + " has no label";
        return false;
    }
    out_ << l->text << "\n";
    return true;
}

bool ScriptDriver::doAudit(const std::string& rest, std::string& error) {
    if (rest.empty()) {
        error = "audit needs a panel name";
        return false;
    }
    const UiCanvas* canvas = UiCanvas::instance;
    if (!canvas) {
        error = "no interface to audit";
        return false;
    }
    // An empty list is a pass. Otherwise all the problems go into one error, each on its own
    // indented line, and the script ends there.
    const std::vector<std::string> problems = LayoutAudit::check(*canvas, rest);
    if (problems.empty()) return true;
    error = "layout of " + rest + ":";
    for (const std::string& p : problems) error += "\n  " + p;
    return false;
}

// Refuses a tap that could not work for a player, so a script fails at the tap and not at some
// later step. The tests run from hidden, to no rectangle, to covered, to not reacting, and the
// first that applies gives the message.
bool ScriptDriver::doTap(const std::string& rest, std::string& error) {
    GameObject* w = widgetAt("tap", rest, error);
    if (!w) return false;
    UiCanvas* canvas = UiCanvas::instance;
    if (!shown(*w)) {
        error = "widget " + rest + " is hidden";
        return false;
    }
    auto* rt = w->getComponent<RectTransform>();
    if (!rt) {
        error = "widget " + rest + " has no rectangle";
        return false;
    }
    const UiRect r = rt->rect();
    // For a rectangle at x 100 with width 40, the tap lands at x 120.
    const glm::vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    GameObject* top = canvas->hit(centre);
    auto* button = w->getComponent<UIButton>();
    bool ours = top == w;
    // Climbs from the widget hit towards the root: a child of the target, such as a caption on a
    // button, counts as the target. A hit on its parent or on nothing counts as covered.
    for (GameObject* o = top; o && !ours; o = o->parent()) ours = o == w;
    if (!ours) {
        error = "widget " + rest + " is covered" + (top ? " by " + top->name() : std::string());
        return false;
    }
    // The button must sit on the named widget itself; naming its caption fails here, even though
    // the tap would land in the right place.
    if (!button || !button->button.interactable || button->button.listenerCount() == 0) {
        error = "widget " + rest + " does not react to a tap";
        return false;
    }
    session_.tapReference(centre);
    advance_(kFrame);
    return true;
}

bool ScriptDriver::doTapOn(const std::string& rest, std::string& error) {
    if (rest.empty()) {
        error = "tapon needs the name of a world object";
        return false;
    }
    const GameController& gc = session_.assembly().controller();
    const auto target = WorldTargets::find(gc, rest);
    if (!target) {
        error = "no world object " + rest + " (the state's tappable list names them)";
        return false;
    }
    // No value means there is no point on the screen to tap; the message names the object's floor
    // when it differs from the one being shown.
    const auto at = WorldTargets::screenPoint(gc, *target);
    if (!at) {
        error = rest + " is not on the screen" +
                (target->floor != gc.floor ? " (it is on floor " + std::to_string(target->floor) + ")"
                                           : std::string());
        return false;
    }
    // Any widget at that point would take the tap before the world does, so it is refused with the
    // widget's name.
    if (const UiCanvas* canvas = UiCanvas::instance) {
        if (const GameObject* top = canvas->hit(*at)) {
            error = rest + " is covered by the widget " + top->name();
            return false;
        }
    }
    // From here the tap goes the way a finger's would: the ray through the point decides what it hits.
    session_.tapReference(*at);
    advance_(kFrame);
    return true;
}

// A raw tap: unlike tap and tapon, it does not check what lies at the point, so hitting nothing is
// no error.
bool ScriptDriver::doTapXY(const std::string& rest, std::string& error) {
    std::vector<double> v;
    if (!numbers("tapxy", rest, v, 2, 0, error)) return false;
    session_.tapReference(point(v[0], v[1]));
    advance_(kFrame);
    return true;
}

bool ScriptDriver::doDrag(const std::string& rest, std::string& error) {
    std::vector<double> v;
    if (!numbers("drag", rest, v, 4, 1, error)) return false;
    const double seconds = v.size() > 4 ? v[4] : 0.3;
    if (!duration("drag", seconds, error)) return false;
    UiCanvas* canvas = UiCanvas::instance;
    const glm::vec2 a = point(v[0], v[1]);
    const glm::vec2 b = point(v[2], v[3]);
    // Decided once, at the starting point: a drag that begins on a widget keeps feeding the canvas
    // even after the pointer has left it, and one that begins elsewhere never does.
    const bool ui = canvas && canvas->hit(a);
    const int64_t steps = gestureSteps(seconds);
    // The pointer is placed before the button goes down, so the press happens at the first point.
    // The press gets a frame of its own before any movement.
    Input::setMousePosition(session_.referenceToScreen(a));
    Input::pressMouse(0);
    advance_(kFrame);
    glm::vec2 last = a;
    for (int64_t i = 1; i <= steps && !stopRequested(); ++i) {
        // Computed from the start each time, so rounding does not add up. From x 100 to 300 in 4
        // steps, p.x is 150, 200, 250 and 300.
        const glm::vec2 p =
            a + (b - a) * static_cast<float>(static_cast<double>(i) / static_cast<double>(steps));
        // The canvas works in layout coordinates and is told of each piece of the move, from last
        // to p, while Input gets the same point converted to screen coordinates.
        if (ui) canvas->drag(last, p);
        last = p;
        Input::setMousePosition(session_.referenceToScreen(p));
        advance_(kFrame);
    }
    // Runs after a stop as well, so the button is not left held down.
    Input::releaseMouse(0);
    advance_(kFrame);
    return true;
}

bool ScriptDriver::doPinch(const std::string& rest, std::string& error) {
    std::vector<double> v;
    if (!numbers("pinch", rest, v, 4, 1, error)) return false;
    const double seconds = v.size() > 4 ? v[4] : 0.3;
    if (!duration("pinch", seconds, error)) return false;
    // Only the centre is converted; the distances are applied to it unconverted, so they are in
    // screen units, not layout units.
    const glm::vec2 c = session_.referenceToScreen(point(v[0], v[1]));
    const int64_t steps = gestureSteps(seconds);
    // Starts at 0 so that the first frame shows the fingers at the opening distance, which makes
    // steps + 1 frames in all.
    for (int64_t i = 0; i <= steps && !stopRequested(); ++i) {
        // Half the distance, since each finger sits that far from the centre. From 100 to 200 in 4
        // steps, i = 2 gives 150 / 2 = 75 to each side.
        const float d =
            static_cast<float>(v[2] + (v[3] - v[2]) * static_cast<double>(i) / static_cast<double>(steps)) /
            2;
        // The first flag is set in the opening frame alone and the second in every later one; the
        // ids 0 and 1 stay the same throughout.
        Touch t0{0, c - glm::vec2(d, 0), i == 0, i > 0};
        Touch t1{1, c + glm::vec2(d, 0), i == 0, i > 0};
        Input::setTouches({t0, t1});
        advance_(kFrame);
    }
    // An empty list lifts both fingers, also when a stop broke off the loop.
    Input::setTouches({});
    advance_(kFrame);
    return true;
}

bool ScriptDriver::doWheel(const std::string& rest, std::string& error) {
    std::vector<double> v;
    if (!numbers("wheel", rest, v, 1, 0, error)) return false;
    UiCanvas* canvas = UiCanvas::instance;
    const glm::vec2 centre{640, 360};
    // The canvas is offered the wheel first, and only notches it does not take are passed on as
    // scroll input, so one command never does both. The centre is the middle of the 1280x720
    // layout.
    if (!(canvas && canvas->wheel(centre, static_cast<float>(v[0]))))
        Input::addScroll(static_cast<float>(v[0]));
    advance_(kFrame);
    return true;
}

bool ScriptDriver::doKey(const std::string& rest, std::string& error) {
    if (rest.empty()) {
        error = "key needs a key name";
        return false;
    }
    // Checked here so that a misspelt key ends the script with the list of valid names.
    if (!KeyCommands::known(rest)) {
        std::string all;
        for (const std::string& k : KeyCommands::names()) all += (all.empty() ? "" : ", ") + k;
        error = "unknown key " + scriptWord(rest) + " (keys: " + all + ")";
        return false;
    }
    Input::pressKey(rest);
    advance_(kFrame);
    return true;
}

bool ScriptDriver::doScreenshot(const std::string& rest, std::string& error) {
    if (rest.empty()) {
        error = "screenshot needs a file";
        return false;
    }
    // The path is resolved first, so the guard judges the place that will really be written.
    // Without a host there is no data directory to check against and the guard is skipped.
    const std::string path = outputPath(rest);
    if (Host::installed() && !OutputGuard::allows(path, Host::device().dataDir, error)) return false;
    return session_.screenshot(path, error);
}

bool ScriptDriver::doState(const std::string& rest, std::string& error) {
    if (rest.empty()) {
        error = "state needs a file (- for standard output)";
        return false;
    }
    // Handled before outputPath, which would turn "-" into a file of that name in the data
    // directory.
    if (rest == "-") return Snapshot::write(session_.assembly(), rest, error);
    const std::string path = outputPath(rest);
    if (Host::installed() && !OutputGuard::allows(path, Host::device().dataDir, error)) return false;
    return Snapshot::write(session_.assembly(), path, error);
}

std::string ScriptDriver::outputPath(const std::string& file) {
    // A script's files go into the run's data directory unless it names a place of its own.
    if (file.empty() || file[0] == '/' || !Host::installed()) return file;
    // With a host installed, "shots/a.png" becomes dataDir + "/shots/a.png", while a name starting
    // with "/" is used as given.
    return Host::device().dataDir + "/" + file;
}

bool ScriptDriver::doHover(const std::string& rest, std::string& error) {
    UiCanvas* canvas = UiCanvas::instance;
    // Without a canvas w stays null, and the test below stops before touching canvas. A missing
    // path, an unknown one and a widget with no point to tap all share one message.
    GameObject* w = canvas && !rest.empty() ? canvas->findPath(rest) : nullptr;
    glm::vec2 p;
    if (!w || !canvas->tapPoint(*w, p)) {
        error = "no shown widget " + rest + " to hover";
        return false;
    }
    canvas->hover(p);
    advance_(kFrame);
    return true;
}
