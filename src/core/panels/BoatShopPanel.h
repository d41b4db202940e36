#pragma once
#include <cstdint>

#include "commands/BuyFloorCommand.h"
#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "ui/BoundPanel.h"

class Button;
class Label;
class OpenUI;

// The floor shop: sells the floors beyond a new game's two, one at a time, up to six in all, for rising
// prices in gold, diamonds and iron. A purchase raises the record's boatMaxFloor, shows the new floor's
// button and saves; the panel stays open on the next price (or the maximum).
//
// The panel's children, in order: 0 the title bar (up_title, the close button at up/CloseButton),
// 1 descLabel, 2 descLabel1, 3 the buy button with its caption buyButton_text as child 0.
class BoatShopPanel : public ComponentBase<BoatShopPanel>,
                      public SingleInstance<BoatShopPanel>,
                      public BoundPanel<BoatShopPanel> {
  public:
    using BoundPanel::BoundPanel;

    using Price = BuyFloorCommand::Price;
    // The last floor index a purchase can unlock.
    static constexpr int32_t kTopFloor = BuyFloorCommand::kTopFloor;

    Label* up_title = nullptr;
    Label* descLabel = nullptr;
    Label* descLabel1 = nullptr;
    Button* buyButton = nullptr;
    Label* buyButton_text = nullptr;
    OpenUI* openUI = nullptr;

    void awake() override;
    void start() override;

    // Fade-in show at the screen centre, then the texts for the current state.
    void open();
    void renderAuto();
    // The price of unlocking floor `lockFloor` (the current boatMaxFloor), from the purchase's table.
    static Price getHuafei(int32_t lockFloor) { return BuyFloorCommand::price(lockFloor); }
    // What the buy button does.
    void buy();

  private:
    void onBind() override;
    void onWire() override;
};
