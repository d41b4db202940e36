/*
 * Runs the daily sign-in offer from a one-second poll in update: sign compares the stored sign-in
 * time with today and either fills the texts and fades the panel in, or switches the object off.
 * Both reward buttons end in gain, directly for the single reward and through a rewarded advert
 * for the double one. signStatus gates the poll, so update stops calling sign once it leaves 0,
 * while collected_ lets a single collection through.
 */
#include "rewards/panels/SignPanel.h"

#include <string>

#include "commands/CommandExecutor.h"
#include "commands/SignInCommand.h"
#include "core/DataManager.h"
#include "core/DataUtils.h"
#include "core/GameController.h"
#include "core/GameTexts.h"
#include "core/MyI18N.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Trace.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIButton.h"
#include "rewards/FirstVisit.h"
#include "rewards/RewardedAdsButton.h"
#include "ui/Affordance.h"
#include "ui/MsgBoxUI.h"
#include "ui/OpenUI.h"

void SignPanel::awake() {
    wire();
    waitInvisible();
}

void SignPanel::onWire() {
    openUI = gameObject().getComponent<OpenUI>();
    // The framework closes the panel with the same tap; nothing is collected.
    up_closeButton->addListener([this] { signStatus = 2; });
    button->addListener([this] { gain(1); });
    adButton->addListener([this] { onDouble(); });
    Affordance::action(gameObject(), *adButton, [] { return RewardedAdsButton::ready(); });
}

// Present for the tick but unseen, and every touch passes through until the offer is shown.
void SignPanel::waitInvisible() {
    if (auto* group = gameObject().getComponent<CanvasGroup>()) {
        group->alpha = 0;
        group->interactable = false;
        group->blocksRaycasts = false;
    }
}

void SignPanel::update() {
    const float now = static_cast<float>(Time::realtimeSinceStartup());
    // refTime starts at 0, so the first pass waits until the clock is past one second.
    if (!(now - refTime > 1)) return;
    refTime = now;
    tellStory();
    GameController* gc = GameController::instance;
    // While another window is open the status stays 0 and the test is repeated a second later; the
    // story above does not wait for this.
    if (signStatus == 0 && (!gc || gc->currOpenWin == nullptr)) sign();
}

void SignPanel::tellStory() {
    // Once per record: the flag reaches storage with the next save.
    if (!FirstVisit::take()) return;
    MsgBoxUI::newTip().setContent(GameTexts::get("sign_story")).show();
}

void SignPanel::sign() {
    const SaveDataPo& rec = *DataManager::instance->saveDataPo;
    const bool newDay = DataUtils::calaIsNewDay(rec.sign_lastTime);
    if (Trace::on()) Trace::emit("sign", {{"newDay", newDay}, {"sign_times", rec.sign_times}});
    if (newDay) {
        signStatus = 1;
        renderAuto();
        openUI->Show_alpha();
    } else {
        signStatus = 2;
        gameObject().setActive(false);
    }
}

void SignPanel::renderAuto() {
    const SaveDataPo& rec = *DataManager::instance->saveDataPo;
    const bool zh = MyI18N::Instance().isChinese();
    VipText->gameObject().setActive(true);
    // sign_times does not yet include today's collection, and both reward functions take that same
    // count.
    priceText->text = "x" + std::to_string(todayReward(rec.sign_times));
    nextPriceText->text = "x" + std::to_string(nextReward(rec.sign_times));
    up_title->text = GameTexts::get("sign_title", zh);
    nowText->text = GameTexts::format("sign_days", zh, {std::to_string(rec.sign_times)});
    button_text->text = GameTexts::get("sign_get", zh);
    adButton_text->text = GameTexts::get("sign_get2", zh);
    nextText->text = GameTexts::get("sign_next", zh);
}

void SignPanel::onDouble() {
    // Asked again at the tap, because a dimmed button still delivers it and instance is used right
    // below.
    if (!RewardedAdsButton::ready()) {
        MsgBoxUI::AdNotPrepare();
        return;
    }
    // Nothing is collected here: gain runs only when ShowAd calls back.
    RewardedAdsButton::instance->ShowAd([this] { gain(2); });
}

void SignPanel::gain(int32_t factor) {
    // One collection per run: a second tap or a late advert reward finds the day already signed.
    if (collected_) return;
    collected_ = true;
    signStatus = 2;
    // A factor other than 2 is run as the single reward.
    CommandExecutor::run(SignInCommand(factor == 2));
    openUI->Hide_alpha();
}
