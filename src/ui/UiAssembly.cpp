/*
 * Layers the interface by sibling order on the canvas: build() creates the layers from bottom to
 * top, and keepMessageBoxOnTop() restores the message box's place after later additions.
 */
#include "ui/UiAssembly.h"

#include "core/SetttingUI.h"
#include "core/SetttingUILayout.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "ui/MainMenuLayout.h"
#include "ui/MainMenuPanel.h"
#include "ui/MsgBoxLayout.h"

void UiAssembly::build(World& world, GameObject& canvasRoot) {
    if (canvasRoot.world() != &world) Log::error("UiAssembly: the canvas is not in this world");
    GameObject& menu = MainMenuLayout::build(canvasRoot);
    SetttingUILayout::build(canvasRoot);
    MsgBoxLayout::build(canvasRoot);

    if (auto* panel = menu.getComponent<MainMenuPanel>()) {
        // The instance is looked up when the button is pressed, so the binding keeps no pointer to
        // the settings panel.
        panel->bindMenuButton("settingButton", [] {
            if (SetttingUI* settings = SetttingUI::instance) settings->open();
        });
    }
}

void UiAssembly::keepMessageBoxOnTop(GameObject& canvasRoot) {
    // Later siblings are drawn on top: out to the world's roots and back in as the canvas's last child.
    GameObject* box = canvasRoot.find("MsgBoxUI");
    // A box that was found means the canvas has a child, so childCount() - 1 is a valid index.
    if (!box || canvasRoot.child(canvasRoot.childCount() - 1) == box) return;
    box->setParent(nullptr, false);
    box->setParent(&canvasRoot, false);
}
