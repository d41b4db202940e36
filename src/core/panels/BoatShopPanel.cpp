/*
 * Offers the next floor of the boat for sale, with boatMaxFloor in the save record as the single
 * source of what is shown. renderAuto() turns that number into a title, a price line and a button
 * state, or into the sold-out texts. buy() sends a BuyFloorCommand through CommandExecutor and
 * then renders again, so the panel keeps no purchase state of its own. The field pointers are
 * valid only after bind(), which is why open() and renderAuto() call it themselves.
 */
#include "core/panels/BoatShopPanel.h"

#include <string>

#include "commands/CommandExecutor.h"
#include "core/DataManager.h"
#include "core/GameTexts.h"
#include "core/MyI18N.h"
#include "core/SaveDataPo.h"
#include "platform/GameObject.h"
#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/ui/Label.h"
#include "commands/BuyFloorCommand.h"
#include "ui/Affordance.h"
#include "ui/MsgBoxUI.h"
#include "ui/OpenUI.h"

void BoatShopPanel::awake() {
    bind();
}

void BoatShopPanel::onBind() {
    openUI = gameObject().getComponent<OpenUI>();
    if (!openUI) Log::error("BoatShopPanel: the panel has no show-and-hide behaviour");
}

void BoatShopPanel::start() {
    wire();
    // Hidden until the boat button opens it; a panel already asked to show stays.
    if (!openUI || !openUI->isShow) gameObject().setActive(false);
}

void BoatShopPanel::onWire() {
    buyButton->addListener([this] { buy(); });
}

void BoatShopPanel::open() {
    bind();
    if (openUI) openUI->Show_alpha();
    renderAuto();
}

void BoatShopPanel::renderAuto() {
    bind();
    const DataManager* dm = DataManager::instance;
    if (!dm || !dm->saveDataPo) return;
    const bool zh = MyI18N::Instance().isChinese();
    const int32_t maxFloor = dm->saveDataPo->boatMaxFloor;
    buyButton_text->text = GameTexts::get("floor_buy", zh);
    // boatMaxFloor is the floor that would be unlocked next, so a value equal to kTopFloor still
    // leaves one floor to sell.
    if (maxFloor > kTopFloor) {
        // Once every floor is bought the button stays dead for good.
        buyButton->interactable = false;
        up_title->text = GameTexts::get("floor_title_max", zh);
        descLabel->text = GameTexts::get("floor_max", zh);
        descLabel1->text = "";
        // With no price left, the line is handed an empty list in place of the last floor's
        // amounts.
        Affordance::price(*descLabel1, {});
        return;
    }
    const Price p = getHuafei(maxFloor);
    up_title->text = GameTexts::get("floor_title", zh);
    descLabel->text = GameTexts::format("floor_unlock", zh, {std::to_string(maxFloor)});
    descLabel1->text = GameTexts::format(
        "floor_cost", zh, {std::to_string(p.money), std::to_string(p.diamond), std::to_string(p.iron)});
    Affordance::price(*descLabel1, {p.money, p.diamond, p.iron});
    // The button asks the same command that buy() runs, so the rule for what can be bought lives
    // in one place.
    Affordance::action(gameObject(), *buyButton, [] { return BuyFloorCommand().query().ok(); });
}

void BoatShopPanel::buy() {
    const DataManager* dm = DataManager::instance;
    if (!dm || !dm->saveDataPo) return;
    // With every floor bought the purchase is refused and nothing happens.
    const CommandResult r = CommandExecutor::run(BuyFloorCommand());
    if (r.reason == CommandReason::TopFloor) return;
    if (r.reason == CommandReason::ShortBalance) {
        MsgBoxUI::Yebz();
        return;
    }
    // Reads the record afresh: after a purchase this shows the following floor's price, or the
    // sold-out texts.
    renderAuto();
}
