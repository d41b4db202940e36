/*
 * Shows a list of items as bag cells in a scrolling box. open refills the cells left from the
 * previous call, makes or retires the difference, then writes the texts and fades the panel in. It
 * also restarts openTime, which update advances and the background button checks before it closes
 * anything.
 */
#include "rewards/panels/ShopBagPanel.h"

#include <algorithm>
#include <string>

#include "core/BagItemPo.h"
#include "core/GameTexts.h"
#include "core/MyI18N.h"
#include "crew_ui/panels/BagItemUI.h"
#include "crew_ui/panels/BagItemUILayout.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollRect.h"
#include "ui/OpenUI.h"
#include "ui/UiRows.h"

void ShopBagPanel::awake() {
    wire();
    // open makes new cells through this pointer, so awake has to run before the first list is
    // opened.
    bagItemUIPrefab = &BagItemUILayout::build;
    openUI = gameObject().getComponent<OpenUI>();
    // If OpenUI already reports the panel as shown, the object stays on; switching it off would
    // undo that show.
    if (!openUI || !openUI->isShow) gameObject().setActive(false);
}

void ShopBagPanel::onWire() {
    bgButton->addListener([this] { onBgButton(); });
    tipBox1_closeButton->addListener([this] { close(); });
}

void ShopBagPanel::update() {
    openTime += Time::unscaledDeltaTime();
}

void ShopBagPanel::open(const std::vector<BagItem>& list) {
    const std::size_t k = list.size();
    const std::size_t c = bagItemUIList.size();
    // Each cell gets a temporary record with just the item type filled in, so a listed item needs
    // no matching entry from the player's bag.
    auto show = [&](BagItemUI& cell, const BagItem& templ) {
        BagItemPo record;
        record.itemType = static_cast<int32_t>(templ.itemType);
        cell.init(&templ, record);
    };
    // With 5 cells and 8 items, 5 are refilled here and 3 are made below; with 3 items, 3 are
    // refilled and 2 retired. An empty list retires them all.
    for (std::size_t i = 0; i < std::min(k, c); ++i) show(*bagItemUIList[i], list[i]);
    if (k > c) {
        for (std::size_t i = c; i < k; ++i) {
            GameObject& obj = bagItemUIPrefab(*content);
            obj.setName("BagItemUI" + std::to_string(i));
            BagItemUI* cell = obj.getComponent<BagItemUI>();
            // The cell binds its widgets when it first wakes, which may be after the list is shown.
            if (GameObject* name = obj.find("itemNameText"))
                if (auto* label = name->getComponent<Label>()) label->fontSize = kNameFontSize;
            show(*cell, list[i]);
            bagItemUIList.push_back(cell);
        }
    } else {
        while (bagItemUIList.size() > k) {
            GameObject& obj = bagItemUIList.back()->gameObject();
            // Dropped from the list before its object is retired, so bagItemUIList holds no
            // pointer to a retired cell.
            bagItemUIList.pop_back();
            UiRows::retire(obj);
        }
    }
    // A list left scrolled down would otherwise reopen part-way through its items.
    if (auto* scroll = tipBox1_scrollView->getComponent<ScrollRect>()) {
        scroll->position = 0;
        scroll->apply();
    }
    const bool zh = MyI18N::Instance().isChinese();
    tipBox1_titleText->text = GameTexts::get("shopbag_title", zh);
    tipBox1_closeButton_text->text = "X";
    openTime = 0;
    if (openUI) openUI->Show_alpha();
}

void ShopBagPanel::onBgButton() {
    if (openTime > kGuardSeconds) close();
}

void ShopBagPanel::close() {
    if (openUI) openUI->Hide_alpha();
}
