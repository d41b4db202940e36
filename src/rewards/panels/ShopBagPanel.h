#pragma once
#include <vector>

#include "core/BagItem.h"
#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "ui/BoundPanel.h"

class BagItemUI;
class Button;
class GameObject;
class Label;
class OpenUI;

// The box reward list: what a supply box gave, one bag cell per item (the inventory's own cell), cells
// kept from one opening to the next. The background closes it only after its first second, so a tap that
// lands just after a purchase does not dismiss the result; the close button closes it at any time.
//
// The panel's children, in order: 0 bgButton over the whole screen; 1 tipBox1 (its title, its close button
// with the caption as child 0, and the scroll view whose viewport holds the grid `content`).
class ShopBagPanel : public ComponentBase<ShopBagPanel>,
                     public SingleInstance<ShopBagPanel>,
                     public BoundPanel<ShopBagPanel> {
  public:
    using BoundPanel::BoundPanel;

    Button* bgButton = nullptr;
    GameObject* tipBox1 = nullptr;
    Label* tipBox1_titleText = nullptr;
    Button* tipBox1_closeButton = nullptr;
    Label* tipBox1_closeButton_text = nullptr;
    GameObject* tipBox1_scrollView = nullptr;
    GameObject* tipBox1_scrollView_viewport = nullptr;
    GameObject* content = nullptr;
    // The cell the list makes its cells from: the inventory's.
    GameObject& (*bagItemUIPrefab)(GameObject& parent) = nullptr;
    std::vector<BagItemUI*> bagItemUIList;
    OpenUI* openUI = nullptr;
    float openTime = 0;

    static constexpr float kGuardSeconds = 1.0f;
    static constexpr float kNameFontSize = 19;

    void awake() override;
    void update() override;

    void open(const std::vector<BagItem>& list);
    void onBgButton();
    void close();

  private:
    void onWire() override;
};
