#include "rewards/panels/OfflinePanel.h"

#include "commands/ClaimOfflineCommand.h"
#include "commands/CommandExecutor.h"
#include "core/DataManager.h"
#include "core/FeelTexts.h"
#include "core/GameController.h"
#include "core/GameTexts.h"
#include "core/MyI18N.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Trace.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIButton.h"
#include "rewards/OfflineEarnings.h"
#include "rewards/RewardedAdsButton.h"
#include "ui/Affordance.h"
#include "rewards/panels/SignPanel.h"
#include "ui/MsgBoxUI.h"
#include "ui/OpenUI.h"

void OfflinePanel::awake() {
    wire();
    if (auto* group = gameObject().getComponent<CanvasGroup>()) {
        group->alpha = 0;
        group->interactable = false;
        group->blocksRaycasts = false;
    }
}

void OfflinePanel::onWire() {
    openUI = gameObject().getComponent<OpenUI>();
    // Closing collects the offer once, as the collect button does.
    up_closeButton->addListener([this] { getOffline(false); });
    button->addListener([this] { getOffline(false); });
    adButton->addListener([this] { onDouble(); });
    Affordance::action(gameObject(), *adButton, [] { return RewardedAdsButton::ready(); });
}

void OfflinePanel::update() {
    const float now = static_cast<float>(Time::realtimeSinceStartup());
    if (!(now - refTime > 1)) return;
    refTime = now;
    const SignPanel* sign = SignPanel::instance;
    // The offer waits for a moment with no panel open: it never comes up over one the player is using.
    const GameController* gc = GameController::instance;
    if (gc && gc->currOpenWin) return;
    if (offlineStatus == 0 && (!sign || sign->signStatus == 2)) exec();
}

void OfflinePanel::exec() {
    // The time the game was away: from the record's last save to this run's start, as the record was
    // loaded. Saves made since (the sign-in reward, any gain) would otherwise cut it to a second or two,
    // and the seconds played in this run are not time away.
    const DataManager& dm = *DataManager::instance;
    const int32_t secs = OfflineEarnings::secondsAway(dm.loadedSaveTime(), dm.loadedAt());
    if (Trace::on()) Trace::emit("offline", {{"seconds", secs}});
    if (secs < OfflineEarnings::kMinSeconds) {
        offlineStatus = 2;
        gameObject().setActive(false);
        return;
    }
    offlineStatus = 1;
    offlineSecond = secs;
    calcOffline();
    renderAuto();
    openUI->Show_alpha();
}

void OfflinePanel::calcOffline() {
    const SaveDataPo& rec = *DataManager::instance->saveDataPo;
    static const std::vector<BagItem> none;
    const GameController* gc = GameController::instance;
    const OfflineEarnings::Offer o =
        OfflineEarnings::compute(OfflineEarnings::progressFactor(rec), offlineSecond,
                                 OfflineEarnings::hasIronFurnace(rec), gc ? gc->BagItemBaseList : none);
    benMoney = o.money;
    benDiamond = o.diamond;
    benIron = o.iron;
    benCount = o.count;
    benList = o.items;
    benName = o.names;
    benCapped = o.goldCapped;
    claim_.make(o);
}

void OfflinePanel::renderAuto() {
    const bool zh = MyI18N::Instance().isChinese();
    VipText->gameObject().setActive(true);
    up_title->text = GameTexts::get("offline_title", zh);
    nowText->text = GameTexts::get("offline_now", zh);
    descLabel->text = GameTexts::format(
        "offline_desc", zh,
        {std::to_string(benMoney), std::to_string(benDiamond), std::to_string(benIron), benName});
    button_text->text = GameTexts::get("offline_get", zh);
    adButton_text->text = GameTexts::get("offline_get2", zh);
    const std::string away = FeelTexts::duration(offlineSecond, zh);
    awayText->text = benCapped ? FeelTexts::format("feel_away_capped", zh, {away, std::to_string(benMoney)})
                               : FeelTexts::format("feel_away", zh, {away});
}

void OfflinePanel::onDouble() {
    if (!RewardedAdsButton::ready()) {
        MsgBoxUI::AdNotPrepare();
        return;
    }
    RewardedAdsButton::instance->ShowAd([this] { getOffline(true); });
}

void OfflinePanel::getOffline(bool isAd) {
    // The offer is paid once: closing after collecting, or an advert reward arriving after a close,
    // finds it already paid.
    if (paid_ || offlineStatus != 1) return;
    paid_ = true;
    CommandExecutor::run(ClaimOfflineCommand(isAd));
    openUI->Hide_alpha();
}
