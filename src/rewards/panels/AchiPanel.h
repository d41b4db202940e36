#pragma once
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "rewards/AchiDef.h"
#include "rewards/AchiProgress.h"
#include "ui/BoundPanel.h"

class AchiItem;
class Button;
class GameObject;
class Label;
class OpenUI;
class ScrollRect;

// The achievement list: one row per achievement definition, made at the first opening under the grid
// `content` of the scroll view and re-rendered at every later one. The counters it shows are the rule
// code's (AchiProgress, whose operations it inherits under the panel's name). Rule code and tests call
// AchiProgress itself.
//
// Children, in order: 0 the title bar (up_title, close button at up/CloseButton); 1 scrollView, whose
// child 0 is scrollView_viewport, whose child 0 is the grid content.
class AchiPanel : public ComponentBase<AchiPanel>,
                  public SingleInstance<AchiPanel>,
                  public AchiProgress,
                  public BoundPanel<AchiPanel> {
  public:
    Label* up_title = nullptr;
    Button* up_closeButton = nullptr;
    GameObject* scrollView = nullptr;
    ScrollRect* scrollView_viewport = nullptr;
    GameObject* content = nullptr;
    // The row template, supplied with the layout (outside the world, never updated).
    GameObject* AchiItemPrefab = nullptr;
    std::vector<AchiItem*> AchiItemList;
    std::vector<AchiDef> AchiDefList;
    OpenUI* openUI = nullptr;

    explicit AchiPanel(PanelSlots<AchiPanel> slots = {});
    AchiPanel(const AchiPanel& other);
    ~AchiPanel() override;

    void awake() override;
    void start() override;

    // Builds the rows (first time) or re-renders them, and fades the panel in.
    void open();
    // The layout hands over the row template it made; the panel keeps it alive.
    void setItemTemplate(std::shared_ptr<GameObject> holder, GameObject& row);

  private:
    void onBind() override;
    void buildRows();

    std::shared_ptr<GameObject> prefabHolder_;
};
