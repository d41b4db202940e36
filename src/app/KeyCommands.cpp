/*
 * Turns the keys that went down this frame into actions on the interface. The frame's entry point
 * polls the input and hands each key to a small step, which mostly clicks the button a player
 * would have tapped, so keys and taps share one path. The steps keep no state of their own: they
 * read the shown message box, the controller's stack of open panels and the keyboard focus afresh
 * each time. Their bool results say whether a key was used up, and that is how one step falls
 * through to the next.
 */
#include "app/KeyCommands.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/GameSession.h"
#include "app/KeyFocus.h"
#include "core/GameController.h"
#include "core/panels/DebugPanel.h"
#include "machines/panels/PreviewBuildButtons.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "ui/MsgBoxUI.h"
#include "history/panels/StatsPanel.h"
#include "ui/MainMenuPanel.h"
#include "ui/MenuKeys.h"
#include "ui/OpenUI.h"

namespace {
// The message box while it is shown (and not already fading out).
MsgBoxUI* shownBox() {
    // Absent, inactive and closing boxes all come back as null, so callers need only one test
    // before they click.
    MsgBoxUI* box = MsgBoxUI::instance;
    if (!box || !box->gameObject().activeInHierarchy() || !box->openUI || !box->openUI->isShow)
        return nullptr;
    return box;
}

// The top panel of the stack other than the message box.
OpenUI* topPanel() {
    GameController* gc = GameController::instance;
    if (!gc) return nullptr;
    // The newest panel is at the back of the stack, hence the reverse walk; entries no longer
    // shown are passed over.
    for (auto it = gc->openStack.rbegin(); it != gc->openStack.rend(); ++it) {
        OpenUI* p = *it;
        if (MsgBoxUI::instance && p == MsgBoxUI::instance->openUI) continue;
        if (p->isShow) return p;
    }
    return nullptr;
}
}  // namespace

// Built once, on the first call. A menu shortcut already among the fixed names is not added again,
// so the list can be shown as it stands.
const std::vector<std::string>& KeyCommands::names() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k = {"Escape", "Return", "F3", "F4", "F11", "F12", "Tab", "BackTab",
                                      "Up",     "Down",   "Left", "Right"};
        for (const MenuKeys::Shortcut& s : MenuKeys::table())
            if (std::find(k.begin(), k.end(), s.key) == k.end()) k.push_back(s.key);
        for (const char* pad : {"PadA", "PadB", "PadUp", "PadDown", "PadLeft", "PadRight", "PadLeftShoulder",
                                "PadRightShoulder"})
            k.push_back(pad);
        return k;
    }();
    return keys;
}

bool KeyCommands::known(const std::string& name) {
    const auto& k = names();
    return std::find(k.begin(), k.end(), name) != k.end();
}

bool KeyCommands::escape() {
    if (MsgBoxUI* box = shownBox()) {
        box->bgButton->click();
        return true;
    }
    // A panel with neither a close button nor a hide action still uses up the key, so Escape never
    // reaches past it to a machine being placed.
    if (OpenUI* panel = topPanel()) {
        if (panel->CloseButton)
            panel->CloseButton->click();
        else if (auto hide = panel->hideAction)
            hide();
        return true;
    }
    GameController* gc = GameController::instance;
    if (!gc || !gc->isBuilding) return false;
    // A machine being placed: as its cancel button would.
    if (PreviewBuildButtons* buttons = PreviewBuildButtons::instance;
        buttons && buttons->gameObject().activeInHierarchy()) {
        buttons->no->click();
        return true;
    }
    // Reached only when the placement buttons are not up.
    if (gc->cancelBuildAction) {
        gc->cancelBuildAction();
        return true;
    }
    return false;
}

// Message type 2 is the box with its own confirm button; every other type uses the first box's
// button.
bool KeyCommands::enter() {
    MsgBoxUI* box = shownBox();
    if (!box) return false;
    (box->msgType == 2 ? box->tipBox2_okButton : box->tipBox1_okButton)->click();
    return true;
}

bool KeyCommands::tab(int step) {
    // Over the menu layer Tab is the overview's key (where there is one); over a panel it moves the focus.
    const bool menuLayer = MainMenuPanel::instance && KeyFocus::layer() == &MainMenuPanel::instance->gameObject();
    // Only a forward step tries the shortcut. If the menu does not take it, the key moves the
    // focus after all.
    if (step > 0 && menuLayer && MenuKeys::press("Tab")) return true;
    return KeyFocus::move(step);
}

// A focused button wins over the message box's default one; the default is pressed only when the
// focus had nothing to click.
bool KeyCommands::press() {
    return KeyFocus::press() || enter();
}

// Steps from the current floor by clicking that floor's button. There is no wrapping: from floor 0
// a step of -1 gives index -1, which is refused with false.
bool KeyCommands::nextFloor(int step) {
    GameController* gc = GameController::instance;
    if (!gc) return false;
    const int n = static_cast<int>(gc->floorButtonList.size());
    // The next floor the ship has (its button shows), skipping none: floors are bought in order.
    const int k = gc->floor + step;
    if (k < 0 || k >= n || !gc->floorButtonList[static_cast<std::size_t>(k)]->visible) return false;
    return gc->floorButtonList[static_cast<std::size_t>(k)]->click();
}

// The tests are independent, so several keys in one frame all act, in the order written here.
void KeyCommands::apply(GameSession& session) {
    if (Input::getKeyDown("Escape") || Input::getKeyDown("PadB")) {
        escape();
        // The focus is dropped even when Escape found nothing to close.
        KeyFocus::clear();
    }
    if (Input::getKeyDown("Return") || Input::getKeyDown("PadA")) press();
    if (Input::getKeyDown("Tab")) tab(1);
    if (Input::getKeyDown("BackTab")) tab(-1);
    for (const char* next : {"Down", "Right", "PadDown", "PadRight"})
        if (Input::getKeyDown(next)) KeyFocus::move(1);
    for (const char* back : {"Up", "Left", "PadUp", "PadLeft"})
        if (Input::getKeyDown(back)) KeyFocus::move(-1);
    if (Input::getKeyDown("PadLeftShoulder")) nextFloor(-1);
    if (Input::getKeyDown("PadRightShoulder")) nextFloor(1);
    // Tab was handled above; without the exclusion a Tab entry in the table could fire twice in
    // one frame.
    for (const MenuKeys::Shortcut& s : MenuKeys::table())
        if (std::string(s.key) != "Tab" && Input::getKeyDown(s.key)) MenuKeys::press(s.key);
    if (Input::getKeyDown("F3") && DebugPanel::instance && DebugPanel::instance->present)
        DebugPanel::instance->toggle();
    // F4: the ship's log, open or closed.
    if (Input::getKeyDown("F4") && StatsPanel::instance) StatsPanel::instance->toggle();
    if (Input::getKeyDown("F11") && session.renderer()) session.renderer()->toggleFullscreen();
    if (Input::getKeyDown("F12")) {
        // With no host installed, the picture goes to the current directory and is named by the
        // system's clock.
        const std::string dir = Host::installed() ? Host::device().dataDir : std::string(".");
        const DateTime now = Host::installed() ? Host::clock().localNow() : Clock::systemLocalNow();
        std::string error;
        const std::string path = screenshotPath(dir, now);
        if (session.screenshot(path, error)) {
            Log::notice("screenshot saved to " + path);
            screenshotSaved().invoke(path);
        } else {
            Log::error(error);
        }
    }
}

// Every part of the time is padded with zeros, so 7:08:09 becomes 070809 and the names sort in the
// order of their times.
std::string KeyCommands::screenshotPath(const std::string& dir, const DateTime& t) {
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    const std::string base = dir + "/screenshot-" + stamp;
    std::error_code ec;
    std::string path = base + ".png";
    // Two in the same second, or a clock set back: a number after the time, never over an older picture.
    for (int n = 2; std::filesystem::exists(path, ec) || ec; ++n) path = base + "-" + std::to_string(n) + ".png";
    return path;
}

// The one event lives in a function-local static, created on first use, so subscribers and the
// screenshot key reach the same object.
Event<const std::string&>& KeyCommands::screenshotSaved() {
    static Event<const std::string&> event;
    return event;
}
