/*
 * Fills the panel's scroll content with one row per entry of the controller's MachinePrefabList
 * and refreshes title and rows when a show begins. Both start and open wire the panel and make the
 * rows, so either may come first.
 */
#include "machines/panels/BuildPanel.h"

#include <string>

#include "core/GameController.h"
#include "core/GameTexts.h"
#include "core/MyI18N.h"
#include "machines/Machine.h"
#include "machines/Research.h"
#include "machines/panels/BuildItem.h"
#include "machines/panels/BuildItemLayout.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollRect.h"
#include "ui/OpenUI.h"

void BuildPanel::awake() {
    bind();
}

void BuildPanel::onBind() {
    openUI = gameObject().getComponent<OpenUI>();
}

void BuildPanel::start() {
    wire();
    makeRows();
    // open may have begun a show before this runs; deactivating the object then would cut that
    // show off.
    if (!openUI || !openUI->isShow) gameObject().setActive(false);
}

void BuildPanel::onWire() {
    if (openUI)
        openUI->onStartShow = [this] {
            renderAuto();
            for (BuildItem* row : BuildItemList) row->renderAuto();
        };
}

void BuildPanel::makeRows() {
    // Both callers can arrive here, so the flag prevents duplicate rows. Without a GameController
    // it stays false, and the next call tries again.
    if (rowsMade_ || !GameController::instance) return;
    rowsMade_ = true;
    int i = 0;
    for (Machine* templ : GameController::instance->MachinePrefabList) {
        GameObject& obj = BuildItemLayout::build(*content);
        obj.setName("BuildItem" + std::to_string(i++));
        BuildItem* row = obj.getComponent<BuildItem>();
        row->init(templ, Research::recordOf(static_cast<int32_t>(templ->machineType)));
        BuildItemList.push_back(row);
    }
    if (auto* grid = content->getComponent<GridLayoutGroup>()) grid->layout();
    scroll->apply();
}

void BuildPanel::open() {
    wire();
    makeRows();
    if (openUI) openUI->Show_alpha();
}

void BuildPanel::renderAuto() {
    up_title->text = GameTexts::get("build_title");
}
