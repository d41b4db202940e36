/*
 * Runs the crew roster: it matches the list of rows to the boat's crew, tracks the selected row
 * and shows that member's details. Opening syncs the rows, paints the selection, fills the details
 * and only then shows the panel. A tap in the world takes the same path and then moves the
 * selection to the row of the tapped member. The selection is held as a row pointer, which the
 * details and the use button follow to the member.
 */
#include "crew_ui/panels/HeroPanel.h"

#include <string>

#include "core/Boat.h"
#include "core/GameController.h"
#include "core/GameTexts.h"
#include "core/MyI18N.h"
#include "crew/Hero.h"
#include "crew/HeroDataUtils.h"
#include "crew_ui/CrewStatText.h"
#include "crew_ui/panels/BagPanel.h"
#include "crew_ui/panels/HeroItem.h"
#include "crew_ui/panels/HeroItemLayout.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIButton.h"
#include "ui/MsgBoxUI.h"
#include "ui/OpenUI.h"
#include "ui/UiRows.h"

void HeroPanel::awake() {
    wire();
    // A tap on a crew member (or a raider) in the world opens the roster with that one selected.
    Hero::tapAction = [](Hero& hero) {
        // The panel is looked up at the time of the tap, so a tap while no roster exists does
        // nothing.
        if (HeroPanel* roster = HeroPanel::instance) roster->openSelect(&hero);
    };
    openUI = gameObject().getComponent<OpenUI>();
}

void HeroPanel::onWire() {
    useButton->addListener([this] { onUseButton(); });
    zhuanButton转职->addListener([this] { onZhuanButton(); });
}

void HeroPanel::start() {
    // A panel that was opened before its first start stays visible; otherwise it hides here.
    if (!openUI || !openUI->isShow) gameObject().setActive(false);
}

std::string HeroPanel::getHeroStatusName(HeroStatus status) {
    const bool zh = MyI18N::Instance().isChinese();
    switch (status) {
        case HeroStatus::Move:
            return GameTexts::get("crew_status_moving", zh);
        case HeroStatus::Work:
            return GameTexts::get("crew_status_working", zh);
        case HeroStatus::Fight:
            return GameTexts::get("crew_status_fighting", zh);
        case HeroStatus::Sleep:
            return GameTexts::get("crew_status_sleeping", zh);
        // Idle and Die share the idle caption; naming them instead of using a default lets the
        // compiler warn when a new status is left out.
        case HeroStatus::Idle:
        case HeroStatus::Die:
            break;
    }
    return GameTexts::get("crew_status_idle", zh);
}

// Reuses the rows that exist, then adds or retires rows at the end until there is one per crew
// member. With 5 rows and a crew of 3, rows 0 to 2 are given their members again and rows 4 and 3
// go. With no game or boat the crew counts as empty and the list is emptied.
void HeroPanel::syncRows() {
    static const std::vector<Hero*> none;
    GameController* gc = GameController::instance;
    const std::vector<Hero*>& crew = gc && gc->boat ? gc->boat->HeroList : none;
    const std::size_t c = crew.size();
    for (std::size_t i = 0; i < std::min(c, heroItemList.size()); ++i) heroItemList[i]->init(crew[i]);
    while (heroItemList.size() < c) {
        const std::size_t i = heroItemList.size();
        GameObject& obj = HeroItemLayout::build(*content);
        obj.setName("HeroItem" + std::to_string(i));
        HeroItem* row = obj.getComponent<HeroItem>();
        row->onClick = [this, row] { SelectItem(row); };
        row->init(crew[i]);
        row->setColor(noSelectColor);
        heroItemList.push_back(row);
    }
    while (heroItemList.size() > c) {
        HeroItem* row = heroItemList.back();
        heroItemList.pop_back();
        // Cleared before the row is retired, so the selection is not left pointing at it; the end
        // of the method then falls back to the first row, if there is one.
        if (row == selectHeroItem) selectHeroItem = nullptr;
        UiRows::retire(row->gameObject());
    }
    if (!selectHeroItem && !heroItemList.empty()) selectHeroItem = heroItemList.front();
}

void HeroPanel::paintRows() {
    for (HeroItem* row : heroItemList) row->setColor(row == selectHeroItem ? selectColor : noSelectColor);
}

void HeroPanel::openOnly() {
    syncRows();
    paintRows();
    renderAuto();
    if (openUI) openUI->Show_alpha();
}

void HeroPanel::openSelect(Hero* member) {
    openOnly();
    for (HeroItem* row : heroItemList) {
        // The null test keeps a null member from matching a row whose own reference is empty.
        const bool his = member && row->hero.get() == member;
        row->setColor(his ? selectColor : noSelectColor);
        if (his) selectHeroItem = row;
    }
    renderAuto();
}

void HeroPanel::SelectItem(HeroItem* row) {
    for (HeroItem* r : heroItemList) r->setColor(r == row ? selectColor : noSelectColor);
    selectHeroItem = row;
    renderAuto();
}

void HeroPanel::renderAuto() {
    const MyI18N& i18n = MyI18N::Instance();
    const bool zh = i18n.isChinese();
    // The fixed captions follow the language even while nothing is selected.
    up_title->text = GameTexts::get("roster_title", zh);
    useButton_text->text = GameTexts::get("roster_use", zh);
    zhuanButton转职_text->text = GameTexts::get("roster_evolve", zh);
    const Hero* h = selectHeroItem ? selectHeroItem->hero.get() : nullptr;
    // With nobody selected the details keep what they last showed.
    if (!h) return;
    bgImage_image->sprite = h->png;
    lvText->text = MyI18N::format("Lv {0}", {std::to_string(h->level)});
    nameText->text = i18n.getLang("hero_name_" + std::to_string(h->idx));
    descLabel->text = i18n.getLang("hero_desc_" + std::to_string(h->idx));
    image_statueText->text = getHeroStatusName(h->heroStatus);
    attrLeftLabel->text = CrewStatText::left(*h, zh);
    attrRightLabel->text = CrewStatText::right(*h, zh);
    expText->text = GameTexts::format("roster_exp", zh,
                                      {std::to_string(h->expLevelLeft), std::to_string(h->expLevelNeed)});
}

void HeroPanel::onUseButton() {
    Hero* h = selectHeroItem ? selectHeroItem->hero.get() : nullptr;
    if (!h) return;
    if (BagPanel* bag = BagPanel::instance) bag->openForUse(h);
}

void HeroPanel::onZhuanButton() {
    MsgBoxUI::newTip().setContent(GameTexts::get("roster_evolve_low")).show();
}
