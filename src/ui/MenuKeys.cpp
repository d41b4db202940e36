/*
 * Turns key names into clicks on menu widgets through one fixed table, which also supplies the key
 * names for tooltips. press() looks up the key, checks the switches and whether something is open,
 * then goes one of three ways: the overview callback, a floor button from GameController, or a
 * button of MainMenuPanel. The switches are read from the host's store on every call, so a changed
 * setting takes effect at once.
 */
#include "ui/MenuKeys.h"

#include "core/GameController.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/KeyValueStore.h"
#include "ui/MainMenuPanel.h"
#include "ui/MsgBoxUI.h"
#include "ui/OpenUI.h"

namespace {
// Shown in the tooltip: the key as it is printed on the keyboard.
std::string printed(const std::string& key) {
    return key == "Comma" ? "," : key;
}

// The message box is checked apart from the stack and counts only while its object is active and
// its OpenUI reports it as shown.
bool anythingOpen(const GameController& gc) {
    if (gc.isBuilding) return true;
    for (const OpenUI* p : gc.openStack)
        if (p->isShow) return true;
    const MsgBoxUI* box = MsgBoxUI::instance;
    return box && box->gameObject().activeInHierarchy() && box->openUI && box->openUI->isShow;
}
}  // namespace

const std::vector<MenuKeys::Shortcut>& MenuKeys::table() {
    // The six digits share the store key "key_floors", so one setting switches them all.
    static const std::vector<Shortcut> t = {
        {"B", "buildButton", "key_build"},      {"C", "heroButton", "key_crew"},
        {"I", "bagButton", "key_bag"},          {"S", "shopButton", "key_shop"},
        {"A", "achiButton", "key_awards"},      {"Comma", "settingButton", "key_settings"},
        {"0", "floorButton0", "key_floors"},    {"1", "floorButton1", "key_floors"},
        {"2", "floorButton2", "key_floors"},    {"3", "floorButton3", "key_floors"},
        {"4", "floorButton4", "key_floors"},    {"5", "floorButton5", "key_floors"},
        {"Tab", "overview", "key_overview"},
    };
    return t;
}

const MenuKeys::Shortcut* MenuKeys::find(const std::string& key) {
    for (const Shortcut& s : table())
        if (key == s.key) return &s;
    return nullptr;
}

bool MenuKeys::allOn(const KeyValueStore& store) {
    return store.getInt(kAllKey, 1) != 0;
}

void MenuKeys::setAllOn(KeyValueStore& store, bool on) {
    store.setInt(kAllKey, on ? 1 : 0);
}

bool MenuKeys::on(const KeyValueStore& store, const Shortcut& s) {
    return allOn(store) && store.getInt(s.storeKey, 1) != 0;
}

std::string MenuKeys::keyFor(const std::string& widget) {
    if (!Host::installed()) return "";
    for (const Shortcut& s : table())
        if (widget == s.widget) return on(Host::store(), s) ? printed(s.key) : "";
    return "";
}

bool MenuKeys::press(const std::string& key) {
    const Shortcut* s = find(key);
    GameController* gc = GameController::instance;
    if (!s || !gc || !Host::installed() || !on(Host::store(), *s) || anythingOpen(*gc)) return false;
    const std::string widget = s->widget;
    if (widget == "overview") {
        // With no overview set the key counts as unhandled, and the caller gets false.
        if (!overview()) return false;
        overview()();
        return true;
    }
    if (widget.rfind("floorButton", 0) == 0) {
        // The last character is the floor index: "floorButton3" gives 3 and needs at least four
        // entries in the list. This reads one digit only, so floor names must stay within 0 to 9.
        const auto k = static_cast<std::size_t>(widget.back() - '0');
        // A floor not bought yet has no button to press.
        return k < gc->floorButtonList.size() && gc->floorButtonList[k]->click();
    }
    Button* b = MainMenuPanel::instance ? MainMenuPanel::instance->menuButton(widget) : nullptr;
    return b && b->click();
}

// Returns a reference to the one stored function, so callers set it by assignment; press()
// therefore needs two pairs of parentheses, one to fetch it and one to run it.
std::function<void()>& MenuKeys::overview() {
    static std::function<void()> open;
    return open;
}
