#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "ui/BoundPanel.h"

class BuildItem;
class Button;
class GameObject;
class Label;
class OpenUI;
class ScrollRect;

// The research and build panel: one row per machine template, in template order (BuildItem0 ...), every
// row refreshed each time the panel starts to show. Opened from the menu's build button.
//
// The panel's children, in order: 0 the title bar (up_title, close button at up/CloseButton); 1 the scroll
// view "scroll" whose content "content" holds the rows in a grid.
class BuildPanel : public ComponentBase<BuildPanel>,
                   public SingleInstance<BuildPanel>,
                   public BoundPanel<BuildPanel> {
  public:
    using BoundPanel::BoundPanel;

    Label* up_title = nullptr;
    Button* up_closeButton = nullptr;
    ScrollRect* scroll = nullptr;
    GameObject* content = nullptr;
    OpenUI* openUI = nullptr;
    std::vector<BuildItem*> BuildItemList;

    void awake() override;
    void start() override;

    // The fade-in show at the screen centre; what the menu's build button does.
    void open();
    // The title in the current language.
    void renderAuto();

  private:
    void onBind() override;
    void onWire() override;
    void makeRows();

    bool rowsMade_ = false;
};
