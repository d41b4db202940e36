/*
 * Keeps a list of cells parallel to the bag's records, so that a cell's index is also the index of
 * its record. Both ways of opening set the member and the button, then go through open(), which
 * brings the cells in line before it draws the selection. Using an item runs a command with that
 * index, and the panel removes the cell only after the command succeeds.
 */
#include "crew_ui/panels/BagPanel.h"

#include <algorithm>
#include <string>

#include "commands/CommandExecutor.h"
#include "commands/UseItemCommand.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "core/GameTexts.h"
#include "core/MyI18N.h"
#include "crew/Hero.h"
#include "crew_ui/ItemEffects.h"
#include "crew_ui/panels/BagItemUI.h"
#include "crew_ui/panels/BagItemUILayout.h"
#include "crew_ui/panels/HeroPanel.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIButton.h"
#include "ui/MsgBoxUI.h"
#include "ui/OpenUI.h"
#include "ui/UiRows.h"

void BagPanel::awake() {
    wire();
    openUI = gameObject().getComponent<OpenUI>();

    // One template per kind; a later template of a kind replaces an earlier one.
    if (GameController* gc = GameController::instance)
        for (const BagItem& t : gc->BagItemPrefabList) bagItemUIDict[static_cast<int32_t>(t.itemType)] = t;
}

void BagPanel::onWire() {
    upButton->addListener([this] { onUpButton(); });
}

void BagPanel::start() {
    // A panel that was already shown before its first start() must stay active, so only a closed
    // one is switched off.
    if (!openUI || !openUI->isShow) gameObject().setActive(false);
}

// Matches cells to records by position, reusing what exists. With 3 cells and 5 records, three are
// refilled and two built; with 3 cells and 2 records, the last cell is retired.
void BagPanel::syncCells() {
    const std::vector<BagItemPo>& bag = DataManager::instance->saveDataPo->bagItemPoList;
    auto templ = [this](int32_t kind) -> const BagItem* {
        auto it = bagItemUIDict.find(kind);
        return it == bagItemUIDict.end() ? nullptr : &it->second;
    };
    const std::size_t b = bag.size();
    for (std::size_t i = 0; i < std::min(b, bagItemUIList.size()); ++i)
        bagItemUIList[i]->init(templ(bag[i].itemType), bag[i]);
    while (bagItemUIList.size() < b) {
        const std::size_t i = bagItemUIList.size();
        GameObject& obj = BagItemUILayout::build(*content);
        obj.setName("BagItemUI" + std::to_string(i));
        BagItemUI* cell = obj.getComponent<BagItemUI>();
        // The handler captures the cell and not its index, since indexes shift when an earlier
        // item is used up.
        cell->onClick = [this, cell] { selectItem(cell); };
        cell->init(templ(bag[i].itemType), bag[i]);
        cell->setColor(noSelectColor);
        bagItemUIList.push_back(cell);
    }
    while (bagItemUIList.size() > b) {
        BagItemUI* cell = bagItemUIList.back();
        bagItemUIList.pop_back();
        // The selection is a plain pointer, so it must be dropped before its cell is retired.
        if (cell == selectBagItemUI) selectBagItemUI = nullptr;
        UiRows::retire(cell->gameObject());
    }
    UiRows::number(bagItemUIList, "BagItemUI");
}

void BagPanel::open() {
    syncCells();
    // The selection is remembered as a cell, not as a record: if the bag changed since the last
    // opening, the same cell may now show another item. The first cell is chosen only when nothing
    // is selected.
    if (!selectBagItemUI && !bagItemUIList.empty()) selectBagItemUI = bagItemUIList.front();
    for (BagItemUI* c : bagItemUIList) c->setColor(c == selectBagItemUI ? selectColor : noSelectColor);
    renderAuto();
    if (openUI) openUI->Show_alpha();
}

void BagPanel::openForUse(Hero* member) {
    hero = member;
    upButton->visible = true;
    open();
}

void BagPanel::openOnly() {
    // Without a member onUpButton() returns at once, so nothing can be used even if the hidden
    // button's handler runs.
    hero = nullptr;
    upButton->visible = false;
    open();
}

void BagPanel::selectItem(BagItemUI* cell) {
    for (BagItemUI* c : bagItemUIList) c->setColor(c == cell ? selectColor : noSelectColor);
    selectBagItemUI = cell;
    renderAuto();
}

int BagPanel::indexOf(const BagItemUI* cell) const {
    auto it = std::find(bagItemUIList.begin(), bagItemUIList.end(), cell);
    return it == bagItemUIList.end() ? -1 : static_cast<int>(it - bagItemUIList.begin());
}

void BagPanel::renderAuto() {
    const bool zh = MyI18N::Instance().isChinese();
    up_title->text = GameTexts::get("bag_title", zh);
    upButton_text->text = GameTexts::get("bag_use", zh);
    if (selectBagItemUI && indexOf(selectBagItemUI) >= 0) {
        const std::string kind = std::to_string(selectBagItemUI->bagItemPo.itemType);
        nameText->text = MyI18N::Lang("item_name_" + kind);
        descLabel->text = MyI18N::Lang("item_desc_" + kind);
    } else {
        nameText->text.clear();
        descLabel->text.clear();
    }
}

void BagPanel::onUpButton() {
    Hero* member = hero.get();
    if (!member) return;
    // This position serves as the bag index too. The kind goes along with it so that a record that
    // has changed at that place can be told apart.
    const int at = selectBagItemUI ? indexOf(selectBagItemUI) : -1;
    if (at < 0) return;
    const int32_t kind = selectBagItemUI->bagItemPo.itemType;
    const CommandResult r = CommandExecutor::run(UseItemCommand(at, kind, *member));
    if (r.reason == CommandReason::Unusable) {
        MsgBoxUI::newTip().setContent(GameTexts::get("bag_junk")).show();
        return;
    }
    // The bag may have changed under the open panel (a research institute breaking junk down): the cell
    // must still show the record at its place, else the cells are brought in line and nothing is used.
    if (r.reason == CommandReason::BagChanged) {
        Log::notice("BagPanel: the bag changed while it was open; the cells are refreshed");
        syncCells();
        selectBagItemUI = nullptr;
        for (BagItemUI* c : bagItemUIList) c->setColor(noSelectColor);
        renderAuto();
        return;
    }
    // Any other refusal leaves the cells and the selection as they were.
    if (!r.ok) return;
    BagItemUI* cell = selectBagItemUI;
    // Removes exactly one cell to follow the consumed record. With three cells and at = 1, the
    // former cell 2 moves to index 1, so the remaining indexes match the bag again without a full
    // syncCells().
    bagItemUIList.erase(bagItemUIList.begin() + at);
    selectBagItemUI = nullptr;
    UiRows::retire(cell->gameObject());
    UiRows::number(bagItemUIList, "BagItemUI");
    renderAuto();
    // The roster may be showing the member whose record has just changed, so it is redrawn as
    // well.
    if (HeroPanel* roster = HeroPanel::instance) roster->renderAuto();
}
