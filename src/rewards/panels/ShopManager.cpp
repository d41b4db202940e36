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

void ShopManager::awake() {
    PanelBinder b(gameObject(), "ShopManager");
    up_title = &b.label({0, 0}, "up_title");
    up_closeButton = &b.button({0, 1}, "up_closeButton", "CloseButton");
    image1 = &b.object({1}, "image1");
    image1_nameText = &b.label({1, 0}, "image1_nameText");
    image1_priceImage = &b.object({1, 1}, "image1_priceImage");
    image1_priceText = &b.label({1, 2}, "image1_priceText");
    image1_buyButton = &b.button({1, 3}, "image1_buyButton");
    image1_buyButton_text = &b.label({1, 3, 0}, "image1_buyButton_text");
    image1_adButton = &b.button({1, 4}, "image1_adButton");
    image1_adButton_text = &b.label({1, 4, 0}, "image1_adButton_text");
    image2 = &b.object({2}, "image2");
    image2_nameText = &b.label({2, 0}, "image2_nameText");
    image2_priceImage = &b.object({2, 1}, "image2_priceImage");
    image2_priceText = &b.label({2, 2}, "image2_priceText");
    image2_buyButton = &b.button({2, 3}, "image2_buyButton");
    image2_buyButton_text = &b.label({2, 3, 0}, "image2_buyButton_text");
    image2_buyButton10 = &b.button({2, 4}, "image2_buyButton10");
    image2_buyButton10_text = &b.label({2, 4, 0}, "image2_buyButton10_text");
    binder_ = std::move(b);

    image1_buyButton->addListener([this] { onBuyBase(); });
    image1_adButton->addListener([this] { onFreeBase(); });
    image2_buyButton->addListener([this] { onBuyAdvanced(); });
    image2_buyButton10->addListener([this] { onBuyAdvanced10(); });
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
    const int32_t price = SupplyBoxes::basePrice();
    image1_priceText->text = std::to_string(price);
    image2_priceText->text = std::to_string(SupplyBoxes::kAdvancedPrice);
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
    image1_buyButton->interactable = r.money >= price;
    image2_buyButton->interactable = r.diamond >= SupplyBoxes::kAdvancedPrice;
    image2_buyButton10->interactable = r.diamond >= SupplyBoxes::kAdvancedTenPrice;
    image1_adButton->interactable = true;
}

void ShopManager::onBuyBase() {
    buy(BuyBoxCommand::Box::Ordinary);
}

void ShopManager::onFreeBase() {
    if (!RewardedAdsButton::ready()) {
        MsgBoxUI::AdNotPrepare();
        return;
    }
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
    BuyBoxCommand command(box);
    if (CommandExecutor::run(command).reason == CommandReason::ShortBalance) {
        MsgBoxUI::Yebz();
        return;
    }
    if (ShopBagPanel* list = ShopBagPanel::instance) list->open(command.items());
    renderAuto();
}
