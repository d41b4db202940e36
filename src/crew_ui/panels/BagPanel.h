#pragma once
#include <map>
#include <vector>

#include "core/BagItem.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/LiveRef.h"
#include "platform/SingleInstance.h"
#include "ui/BoundPanel.h"

class BagItemUI;
class Button;
class GameObject;
class Hero;
class Label;
class OpenUI;

// The bag: a cell per item held, in the order gained, and the selected item's name and description.
// Opened from the crew roster for one member it shows the use button, which consumes the selected item
// and gives its effect to that member; opened from the menu it only shows.
//
// The panel's children, in order: 0 the title bar (up_title, CloseButton); 1 the scroll view with its
// grid `content`; 2 nameText; 3 descLabel; 4 upButton with its caption.
class BagPanel : public ComponentBase<BagPanel>,
                 public SingleInstance<BagPanel>,
                 public BoundPanel<BagPanel> {
  public:
    using BoundPanel::BoundPanel;

    GameObject* content = nullptr;
    std::vector<BagItemUI*> bagItemUIList;
    BagItemUI* selectBagItemUI = nullptr;
    Color selectColor{0.16f, 0.42f, 0.82f, 1.0f};
    Color noSelectColor{0.085f, 0.145f, 0.3f, 1.0f};
    Label* nameText = nullptr;
    Label* descLabel = nullptr;
    Label* up_title = nullptr;
    Button* upButton = nullptr;
    Label* upButton_text = nullptr;
    LiveRef<Hero> hero;
    std::map<int32_t, BagItem> bagItemUIDict;
    OpenUI* openUI = nullptr;

    void awake() override;
    void start() override;

    void openForUse(Hero* member);
    void openOnly();
    void open();
    void selectItem(BagItemUI* cell);
    void renderAuto();
    void onUpButton();

  private:
    void onWire() override;
    void syncCells();
    int indexOf(const BagItemUI* cell) const;
};
