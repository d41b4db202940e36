/*
 * Shows the recruits on offer, lets one be chosen, and turns the refresh and buy buttons into
 * commands. The pool holds the candidates; hero1 to hero3 are copies of its pointers, so a change
 * to the pool must be followed by syncCandidates, and by renderAuto for the cards to show it. The
 * choice is a pointer to one of those candidates and is dropped when that candidate leaves the
 * offer. A command answers with a reason, which decides between a message and a redraw.
 */
#include "crew_ui/panels/HeroZhaomPanel.h"

#include <string>

#include "commands/CommandExecutor.h"
#include "commands/RecruitCommand.h"
#include "commands/RefreshRecruitsCommand.h"
#include "core/DataManager.h"
#include "core/GameTexts.h"
#include "core/MyI18N.h"
#include "crew/Hero.h"
#include "crew_ui/CrewStatText.h"
#include "crew_ui/RecruitTerms.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIButton.h"
#include "ui/Affordance.h"
#include "ui/MsgBoxUI.h"
#include "ui/OpenUI.h"

void HeroZhaomPanel::awake() {
    // Wired here: the panel hides at its first frame, and its start would otherwise wait for the first show.
    wire();
    openUI = gameObject().getComponent<OpenUI>();
}

void HeroZhaomPanel::onWire() {
    // The arrays count from 0 and the cards from 1; k is captured by value, since the listener
    // runs after the loop has ended.
    for (int k = 0; k < 3; ++k) bgButton[k]->addListener([this, k] { selectCard(k + 1); });
    refreshButton->addListener([this] { onRefreshButton(); });
    buyButton->addListener([this] { onBuyButton(); });
}

void HeroZhaomPanel::start() {
    if (!openUI || !openUI->isShow) gameObject().setActive(false);
}

Hero* HeroZhaomPanel::candidate(int k) const {
    // Any number outside 1 to 3 gives null, which selectCard would store as no choice.
    return k == 1 ? hero1 : k == 2 ? hero2 : k == 3 ? hero3 : nullptr;
}

void HeroZhaomPanel::open() {
    // New candidates are made here only when all three places are empty, so closing and reopening
    // the panel does not change the offer.
    if (!hero1 && !hero2 && !hero3)
        refreshHero();
    else
        renderAuto();
    if (openUI) openUI->Show_alpha();
}

Hero* HeroZhaomPanel::spawnOne(int32_t haveCount) {
    return RecruitPool::spawnOne(haveCount);
}

void HeroZhaomPanel::syncCandidates() {
    hero1 = pool_.candidate(1);
    hero2 = pool_.candidate(2);
    hero3 = pool_.candidate(3);
    // The pool is asked by pointer whether the choice is still on offer; keeping one that is not
    // would leave renderAuto reading a hero that no card shows.
    if (!pool_.slotOf(heroSelect)) heroSelect = nullptr;
}

void HeroZhaomPanel::refreshHero() {
    pool_.refill(static_cast<int32_t>(DataManager::instance->saveDataPo->heroPoList.size()));
    heroSelect = nullptr;
    syncCandidates();
    renderAuto();
}

void HeroZhaomPanel::destroyCandidates() {
    pool_.clear();
    heroSelect = nullptr;
    syncCandidates();
}

void HeroZhaomPanel::selectCard(int k) {
    heroSelect = candidate(k);
    renderAuto();
}

void HeroZhaomPanel::renderAuto() {
    const MyI18N& i18n = MyI18N::Instance();
    const bool zh = i18n.isChinese();
    for (int k = 0; k < 3; ++k) {
        const Hero* h = candidate(k + 1);
        // Without the test on h, an empty card would match an empty choice, null to null, and be
        // painted as selected.
        cardImage[k]->color = h && h == heroSelect ? selectColor : noSelectColor;
        if (!h) {
            bgImage_image[k]->sprite.clear();
            nameText[k]->text.clear();
            lvText[k]->text.clear();
            continue;
        }
        bgImage_image[k]->sprite = h->png;
        lvText[k]->text = MyI18N::format("Lv {0}", {std::to_string(h->level)});
        nameText[k]->text = i18n.getLang("hero_name_" + std::to_string(h->idx));
    }
    // The fixed captions follow the language even before a candidate is chosen, so the panel never opens
    // with a blank title or unlabelled buttons. The buy price is only written for a chosen candidate: with
    // none it keeps what it showed.
    const std::string cost = GameTexts::get("recruit_cost", zh);
    up_title->text = GameTexts::get("recruit_title", zh);
    refreshDesc->text = MyI18N::format(cost, {std::to_string(RecruitTerms::kRefreshCost)});
    refreshButton_text->text = GameTexts::get("recruit_refresh", zh);
    Affordance::price(*refreshDesc, {RecruitTerms::kRefreshCost, 0, 0});
    // The button's state comes from asking the refresh command itself, so the conditions for a
    // refresh are not repeated here.
    Affordance::action(gameObject(), *refreshButton, [] { return RefreshRecruitsCommand().query().ok(); });
    buyButton_text->text = GameTexts::get("recruit_buy", zh);
    if (!heroSelect) {
        descLabel->text = GameTexts::get("recruit_choose", zh);
        attrLeftLabel->text.clear();
        attrRightLabel->text.clear();
        buyButton->interactable = false;
        Affordance::price(*buyDesc, {});
        return;
    }
    buyButton->interactable = true;
    descLabel->text = i18n.getLang("hero_desc_" + std::to_string(heroSelect->idx));
    attrLeftLabel->text = CrewStatText::left(*heroSelect, zh);
    attrRightLabel->text = CrewStatText::right(*heroSelect, zh);
    buyDesc->text = MyI18N::format(cost, {std::to_string(heroSelect->zhaomuMoney)});
    Affordance::price(*buyDesc, {heroSelect->zhaomuMoney, 0, 0});
}

void HeroZhaomPanel::onRefreshButton() {
    if (CommandExecutor::run(RefreshRecruitsCommand()).reason == CommandReason::ShortBalance) {
        MsgBoxUI::Yebz();
        return;
    }
    heroSelect = nullptr;
    syncCandidates();
    renderAuto();
}

void HeroZhaomPanel::onBuyButton() {
    // The command gets the slot, not the hero. Its NoSelection and ShortBalance answers leave the
    // choice and the cards as they are.
    const CommandResult r = CommandExecutor::run(RecruitCommand(pool_.slotOf(heroSelect)));
    if (r.reason == CommandReason::NoSelection) {
        MsgBoxUI::newTip().setContent(GameTexts::get("recruit_choose_first", true)).show();
        return;
    }
    if (r.reason == CommandReason::ShortBalance) {
        MsgBoxUI::Yebz();
        return;
    }
    // On any other answer the choice is dropped and the pool read again, because hero1 to hero3 do
    // not follow it by themselves.
    heroSelect = nullptr;
    syncCandidates();
    renderAuto();
}
