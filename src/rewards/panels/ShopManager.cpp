/*
 * Runs the supply box shop, turning button presses into BuyBoxCommand runs and keeping prices and
 * buttons in step with the balance. The paid buttons go straight to buy with their kind of box,
 * while the free one first shows a rewarded advert whose reward calls buyBase. buy is the one path
 * to the executor: a short balance ends in a tip, otherwise the command's items go to ShopBagPanel
 * and the shop is rendered again. Rendering reads the saved record, so DataManager must exist
 * before this panel wakes.
 */
#include "rewards/panels/ShopManager.h"

#include <string>

#include "commands/CommandExecutor.h"
#include "core/DataManager.h"
#include "core/GameTexts.h"
#include "core/MyI18N.h"
#include "platform/Button.h"
#include "ui/Affordance.h"
#include "platform/GameObject.h"
#include "platform/ui/Label.h"
#include "rewards/RewardedAdsButton.h"
#include "rewards/SupplyBoxes.h"
#include "rewards/panels/ShopBagPanel.h"
#include "ui/MsgBoxUI.h"
#include "ui/OpenUI.h"

void ShopManager::onWire() {
    image1_buyButton->addListener([this] { onBuyBase(); });
    image1_adButton->addListener([this] { onFreeBase(); });
    image2_buyButton->addListener([this] { onBuyAdvanced(); });
    image2_buyButton10->addListener([this] { onBuyAdvanced10(); });
}

void ShopManager::awake() {
    wire();
    openUI = gameObject().getComponent<OpenUI>();
    // Shown again after the player earned the price, or after a change of language: refresh every time.
    if (openUI) openUI->onStartShow = [this] { renderAuto(); };
    renderAuto();
    // Hidden until the menu opens it.
    if (!openUI || !openUI->isShow) gameObject().setActive(false);
}

void ShopManager::open() {
    if (openUI) openUI->Show_alpha();
}

void ShopManager::renderAuto() {
    const SaveDataPo& r = *DataManager::instance->saveDataPo;
    // Read afresh at each render because the price changes between purchases. The label, its
    // affordance mark and the button test below share this one value, so they agree.
    const int32_t price = SupplyBoxes::basePrice();
    image1_priceText->text = std::to_string(price);
    image2_priceText->text = std::to_string(SupplyBoxes::kAdvancedPrice);
    // Gold goes in the first place and diamonds in the second, as the advanced price below shows.
    Affordance::price(*image1_priceText, {price, 0, 0});
    Affordance::price(*image2_priceText, {0, SupplyBoxes::kAdvancedPrice, 0});
    // The free box needs an advert ready to show.
    Affordance::action(gameObject(), *image1_adButton, [] { return RewardedAdsButton::ready(); });
    const bool zh = MyI18N::Instance().isChinese();
    up_title->text = GameTexts::get("shop_title", zh);
    image1_nameText->text = GameTexts::get("shop_box", zh);
    image1_buyButton_text->text = GameTexts::get("shop_buy", zh);
    image1_adButton_text->text = GameTexts::get("shop_free", zh);
    image2_nameText->text = GameTexts::get("shop_box_premium", zh);
    image2_buyButton_text->text = GameTexts::get("shop_buy", zh);
    image2_buyButton10_text->text = GameTexts::get("shop_buy10", zh);
    // An exact balance is enough: at a price of 50, 50 gold enables the button and 49 does not.
    image1_buyButton->interactable = r.money >= price;
    image2_buyButton->interactable = r.diamond >= SupplyBoxes::kAdvancedPrice;
    // Tested apart from the single box, since a balance can cover one box and not ten.
    image2_buyButton10->interactable = r.diamond >= SupplyBoxes::kAdvancedTenPrice;
    // Stays pressable with no advert ready, so that the press reaches onFreeBase and the player is
    // told why nothing plays.
    image1_adButton->interactable = true;
}

void ShopManager::onBuyBase() {
    buy(BuyBoxCommand::Box::Ordinary);
}

void ShopManager::onFreeBase() {
    // Asked again at the press, because readiness can change after the shop was rendered.
    if (!RewardedAdsButton::ready()) {
        MsgBoxUI::AdNotPrepare();
        return;
    }
    // The reward arrives later, so the callback captures nothing and looks the shop up then; with
    // no shop present it grants nothing.
    RewardedAdsButton::instance->ShowAd([] {
        if (ShopManager* shop = ShopManager::instance) shop->buyBase();
    });
}

void ShopManager::onBuyAdvanced() {
    buy(BuyBoxCommand::Box::Advanced);
}

void ShopManager::onBuyAdvanced10() {
    buy(BuyBoxCommand::Box::AdvancedTen);
}

void ShopManager::buyBase() {
    buy(BuyBoxCommand::Box::Free);
}

void ShopManager::buy(BuyBoxCommand::Box box) {
    // Kept as a named local because the items are read from it after the run.
    BuyBoxCommand command(box);
    if (CommandExecutor::run(command).reason == CommandReason::ShortBalance) {
        MsgBoxUI::Yebz();
        return;
    }
    if (ShopBagPanel* list = ShopBagPanel::instance) list->open(command.items());
    renderAuto();
}
