#pragma once
#include <array>
#include <functional>

#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "platform/ui/RectTransform.h"
#include "ui/BoundPanel.h"

class Button;
class GameObject;
class Label;
class OpenUI;

// The whole ship at once: every floor as a cross-section stacked from 0F at the bottom, drawn by the scene
// while this panel shows (the panel itself is only a title, a close button and one band per floor over
// the picture). Tab, the button above the floor buttons, or the wheel turned out past the floor view open
// it; a tap on a floor's band goes to that floor, as its floor button does; the wheel turned in, Esc or
// the close button go back to the floor shown.
//
// The panel's children, in order: 0 the title "up" (up_title, close button at up/CloseButton); 1 to 6 the
// bands overviewFloor0 .. overviewFloor5, each with its caption as child 0 (overviewFloorN_text).
class OverviewPanel : public ComponentBase<OverviewPanel>,
                      public SingleInstance<OverviewPanel>,
                      public BoundPanel<OverviewPanel> {
  public:
    using BoundPanel::BoundPanel;
    static constexpr int kFloors = 6;

    Label* up_title = nullptr;
    Button* up_closeButton = nullptr;
    std::array<Button*, kFloors> floorBand{};
    std::array<Label*, kFloors> floorBand_text{};
    OpenUI* openUI = nullptr;

    // Where each floor is drawn (the reference layout, bottom-left origin), from the program.
    std::function<UiRect(int floor)> bandOf;

    void awake() override;
    void start() override;
    void update() override;

    void open();
    void close();
    void toggle();
    bool isShown() const;
    // Goes to the floor (as its floor button) and closes.
    void goTo(int floor);

    // The button beside the floor buttons that opens the overview, put on the floor bar.
    static void addOpenButton(GameObject& canvasRoot);

  private:
    void placeBands();
    void placeOpenButton();
    void render();
    void onBind() override;
    void onWire() override;

    GameObject* openButton_ = nullptr;
    bool placed_ = false;
};
