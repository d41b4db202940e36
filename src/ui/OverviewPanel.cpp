/*
 * Drives the whole-ship panel: fills its texts, lays one tap band over each floor the ship has,
 * and opens and closes through the OpenUI on the same object. A tapped band and the wheel turned
 * in both end in goTo, which closes the panel and then clicks the game controller's floor button.
 * The bands are placed again on each update from bandOf, and their count comes from the save data.
 * The opening button and the key action look the panel up when they run.
 */
#include "ui/OverviewPanel.h"

#include <string>
#include <utility>

#include "core/DataManager.h"
#include "core/GameController.h"
#include "core/GuideTexts.h"
#include "core/MyI18N.h"
#include "core/SaveDataPo.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Trace.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UiCanvas.h"
#include "ui/MenuKeys.h"
#include "ui/OpenUI.h"
#include "ui/UiSkin.h"

void OverviewPanel::awake() {
    wire();
}

void OverviewPanel::onBind() {
    openUI = gameObject().getComponent<OpenUI>();
}

// Needs openUI as set by onBind, so it must run after it; without an OpenUI the bands still get
// their listeners but the show and hide hooks are left out. Each listener holds its own copy of k,
// since the loop variable is gone by the time a band is tapped.
void OverviewPanel::onWire() {
    for (int k = 0; k < kFloors; ++k) floorBand[static_cast<std::size_t>(k)]->addListener([this, k] { goTo(k); });
    if (openUI) {
        openUI->onStartShow = [this] { render(); };
        openUI->onEndHide = [] { Trace::emit("overview", {{"shown", false}}); };
    }
}

// A panel whose show has already begun keeps its object active here.
void OverviewPanel::start() {
    if (!openUI || !openUI->isShow) gameObject().setActive(false);
}

bool OverviewPanel::isShown() const {
    return openUI && openUI->isShow;
}

void OverviewPanel::open() {
    if (!openUI || isShown()) return;
    render();
    openUI->Show_alpha();
    Trace::emit("overview", {{"shown", true}});
}

void OverviewPanel::close() {
    if (openUI && isShown()) openUI->Hide_alpha();
}

void OverviewPanel::toggle() {
    if (isShown())
        close();
    else
        open();
}

// Closes first, so even a floor out of range, or a missing controller, still takes the panel down.
void OverviewPanel::goTo(int floor) {
    GameController* gc = GameController::instance;
    close();
    if (!gc || floor < 0 || floor >= static_cast<int>(gc->floorButtonList.size())) return;
    Button* b = gc->floorButtonList[static_cast<std::size_t>(floor)];
    if (b->visible) b->click();
    Trace::emit("overview", {{"floor", floor}});
}

void OverviewPanel::placeBands() {
    const DataManager* dm = DataManager::instance;
    // Without save data this is 0 and every band is hidden. With 3, bands 0, 1 and 2 can be tapped
    // and 3 to 5 cannot.
    const int bought = dm && dm->saveDataPo ? dm->saveDataPo->boatMaxFloor : 0;
    for (int k = 0; k < kFloors; ++k) {
        Button* b = floorBand[static_cast<std::size_t>(k)];
        // Only the floors the ship has can be gone to.
        b->visible = k < bought;
        if (!bandOf) continue;
        const UiRect r = bandOf(k);
        // The caption is the band's child 0, so its parent is the band itself and this is the
        // band's rectangle. The layout anchors it bottom-left, which lets x and y be copied as
        // they are.
        auto* rt = floorBand_text[static_cast<std::size_t>(k)]->gameObject().parent()->getComponent<RectTransform>();
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.w, r.h};
    }
}

void OverviewPanel::render() {
    const bool zh = MyI18N::Instance().isChinese();
    up_title->text = GuideTexts::get("overview_title", zh);
    if (UiCanvas::instance)
        if (GameObject* b = UiCanvas::instance->findPath("overviewButton_text"))
            b->getComponent<Label>()->text = GuideTexts::get("overview_button", zh);
    for (int k = 0; k < kFloors; ++k) floorBand_text[static_cast<std::size_t>(k)]->text = std::to_string(k) + "F";
    placeBands();
}

void OverviewPanel::update() {
    // The wheel turned in goes back to the floor shown.
    if (isShown() && !openUI->isAnim && Input::mouseScrollDelta() > 0) {
        const GameController* gc = GameController::instance;
        // With no controller the 1 selects nothing: goTo closes the panel and returns.
        goTo(gc ? gc->floor : 1);
        return;
    }
    placeBands();
}

void OverviewPanel::addOpenButton(GameObject& canvasRoot) {
    GameObject* bar = canvasRoot.find("FloorBar");
    if (!bar) return;
    // Under 0F, where it stays whatever floors the ship has.
    GameObject& b = UiSkin::button(*bar, "overviewButton", {0.5f, 0.5f}, {0, -3.5f * 62}, {76, 54},
                                   UiSkin::kBlue, GuideTexts::get("overview_button"), 22);
    b.child(0)->getComponent<Label>()->shrinkToFit = true;
    // Both actions read the instance when they run and hold no panel pointer, so they do nothing
    // while no panel exists.
    b.getComponent<UIButton>()->button.addListener([] {
        if (OverviewPanel* o = OverviewPanel::instance) o->open();
    });
    MenuKeys::overview() = [] {
        if (OverviewPanel* o = OverviewPanel::instance) o->toggle();
    };
}
