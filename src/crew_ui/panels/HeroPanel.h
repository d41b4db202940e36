#pragma once
#include <string>
#include <vector>

#include "crew/HeroStatus.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "ui/BoundPanel.h"

class Button;
class GameObject;
class GridLayoutGroup;
class Hero;
class HeroItem;
class Image;
class Label;
class OpenUI;

// The crew roster: a row per crew member (picture, level, name) and the selected member's picture,
// level, experience, activity, description and stats. From here the bag opens to use an item on the
// selected member; the evolve button only ever answers that the level is too low.
//
// The panel's children, in order: 0 the title bar (up_title, CloseButton); 1 the roster's scroll view
// with its grid `content`; 2 the detail area: bgImage_image, nameText, lvText, expText, image_statueText,
// descLabel, attrLeftLabel, attrRightLabel, useButton, zhuanButton转职 (each button with its caption as
// child 0).
class HeroPanel : public ComponentBase<HeroPanel>,
                  public SingleInstance<HeroPanel>,
                  public BoundPanel<HeroPanel> {
  public:
    using BoundPanel::BoundPanel;

    GameObject* content = nullptr;
    std::vector<HeroItem*> heroItemList;
    HeroItem* selectHeroItem = nullptr;
    Color selectColor{0.16f, 0.42f, 0.82f, 1.0f};
    Color noSelectColor{0.085f, 0.145f, 0.3f, 1.0f};

    Image* bgImage_image = nullptr;
    Label* nameText = nullptr;
    Label* lvText = nullptr;
    Label* expText = nullptr;
    Label* image_statueText = nullptr;
    Label* descLabel = nullptr;
    Label* attrLeftLabel = nullptr;
    Label* attrRightLabel = nullptr;
    Label* up_title = nullptr;
    Button* useButton = nullptr;
    Label* useButton_text = nullptr;
    Button* zhuanButton转职 = nullptr;
    Label* zhuanButton转职_text = nullptr;
    OpenUI* openUI = nullptr;

    void awake() override;
    void start() override;

    void openOnly();
    void openSelect(Hero* member);
    void SelectItem(HeroItem* row);
    void renderAuto();
    static std::string getHeroStatusName(HeroStatus status);

    void onUseButton();
    void onZhuanButton();

  private:
    void onWire() override;
    void syncRows();
    void paintRows();
};
