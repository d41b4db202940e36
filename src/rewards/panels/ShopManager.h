#pragma once
#include <cstdint>

#include "commands/BuyBoxCommand.h"
#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "ui/BoundPanel.h"

class Button;
class GameObject;
class Image;
class Label;
class OpenUI;

// The shop of supply boxes: the ordinary box for gold (its price rising by 10 with every ordinary box
// taken) or for a watched advert, and the advanced box for 200 diamonds, singly or ten at a time. What a
// box gives goes straight into the bag, is saved, and is listed by the box reward list.
// The shop refreshes its texts, prices and buttons every time it is shown, and after every grant.
//
// The panel's children, in order: 0 the header (up_title, up_closeButton at up/CloseButton); 1 the ordinary
// card image1 (name, price icon, price, buy button, free button); 2 the advanced card image2 (name, price
// icon, price, buy button, buy-ten button). Each button's caption is its child 0.
class ShopManager : public ComponentBase<ShopManager>,
                    public SingleInstance<ShopManager>,
                    public BoundPanel<ShopManager> {
  public:
    using BoundPanel::BoundPanel;

    Label* up_title = nullptr;
    Button* up_closeButton = nullptr;
    GameObject* image1 = nullptr;
    Label* image1_nameText = nullptr;
    GameObject* image1_priceImage = nullptr;
    Label* image1_priceText = nullptr;
    Button* image1_buyButton = nullptr;
    Label* image1_buyButton_text = nullptr;
    Button* image1_adButton = nullptr;
    Label* image1_adButton_text = nullptr;
    GameObject* image2 = nullptr;
    Label* image2_nameText = nullptr;
    GameObject* image2_priceImage = nullptr;
    Label* image2_priceText = nullptr;
    Button* image2_buyButton = nullptr;
    Label* image2_buyButton_text = nullptr;
    Button* image2_buyButton10 = nullptr;
    Label* image2_buyButton10_text = nullptr;
    OpenUI* openUI = nullptr;

    void awake() override;

    // The fade-in show; what the menu's shop button does.
    void open();
    // The ordinary box a watched advert pays for: granted and listed.
    void buyBase();
    // Texts, prices and which buy buttons react.
    void renderAuto();

    void onBuyBase();
    void onFreeBase();
    void onBuyAdvanced();
    void onBuyAdvanced10();

  private:
    void onWire() override;
    // Buys the box through its command and lists what came out; the insufficient-balance tip on a refusal.
    void buy(BuyBoxCommand::Box box);
};
