#include "app/KeyCommands.h"

#include <algorithm>

#include "app/GameSession.h"
#include "core/GameController.h"
#include "core/panels/DebugPanel.h"
#include "machines/panels/PreviewBuildButtons.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "ui/MsgBoxUI.h"
#include "ui/OpenUI.h"

namespace {
// The message box while it is shown (and not already fading out).
MsgBoxUI* shownBox() {
    MsgBoxUI* box = MsgBoxUI::instance;
    if (!box || !box->gameObject().activeInHierarchy() || !box->openUI || !box->openUI->isShow)
        return nullptr;
    return box;
}

// The top panel of the stack other than the message box.
OpenUI* topPanel() {
    GameController* gc = GameController::instance;
    if (!gc) return nullptr;
    for (auto it = gc->openStack.rbegin(); it != gc->openStack.rend(); ++it) {
        OpenUI* p = *it;
        if (MsgBoxUI::instance && p == MsgBoxUI::instance->openUI) continue;
        if (p->isShow) return p;
    }
    return nullptr;
}
}  // namespace

const std::vector<std::string>& KeyCommands::names() {
    static const std::vector<std::string> keys = {"Escape", "Return", "F3", "F11", "F12"};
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
    if (gc->cancelBuildAction) {
        gc->cancelBuildAction();
        return true;
    }
    return false;
}

bool KeyCommands::enter() {
    MsgBoxUI* box = shownBox();
    if (!box) return false;
    (box->msgType == 2 ? box->tipBox2_okButton : box->tipBox1_okButton)->click();
    return true;
}

void KeyCommands::apply(GameSession& session) {
    if (Input::getKeyDown("Escape")) escape();
    if (Input::getKeyDown("Return")) enter();
    if (Input::getKeyDown("F3") && DebugPanel::instance && DebugPanel::instance->present)
        DebugPanel::instance->toggle();
    if (Input::getKeyDown("F11") && session.renderer()) session.renderer()->toggleFullscreen();
    if (Input::getKeyDown("F12")) {
        static int shots = 0;
        const std::string dir = Host::installed() ? Host::device().dataDir : std::string(".");
        std::string error;
        const std::string path = dir + "/screenshot-" + std::to_string(++shots) + ".png";
        if (session.screenshot(path, error))
            Log::notice("screenshot saved to " + path);
        else
            Log::error(error);
    }
}
