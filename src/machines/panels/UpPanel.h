#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/LiveRef.h"
#include "platform/SingleInstance.h"
#include "ui/BoundPanel.h"

class Button;
class Image;
class Label;
class Machine;
class OpenUI;

// The machine panel, opened by a tap on a placed machine: its picture, level, name and description, its
// work time and what one cycle gives, the price of the next upgrade, and the buttons that sell it (after
// a confirmation), move it (also to another floor) and upgrade it.
//
// The panel's children, in order: 0 the title bar (up_title, close button at up/CloseButton); 1 bgImage
// with the picture bgImage_image; 2 nameText; 3 lvText; 4 descLabel; 5 attrLabel; 6 needLabel;
// 7 sellButton, 8 moveButton, 9 upButton, each with its caption as child 0.
class UpPanel : public ComponentBase<UpPanel>, public SingleInstance<UpPanel>, public BoundPanel<UpPanel> {
  public:
    using BoundPanel::BoundPanel;

    // The machine shown; empty once it is sold.
    LiveRef<Machine> machine;
    OpenUI* openUI = nullptr;

    Label* up_title = nullptr;
    Button* up_closeButton = nullptr;
    Image* bgImage_image = nullptr;
    Label* nameText = nullptr;
    Label* lvText = nullptr;
    Label* descLabel = nullptr;
    Label* attrLabel = nullptr;
    Label* needLabel = nullptr;
    Button* sellButton = nullptr;
    Label* sellButton_text = nullptr;
    Button* moveButton = nullptr;
    Label* moveButton_text = nullptr;
    Button* upButton = nullptr;
    Label* upButton_text = nullptr;

    ~UpPanel() override;
    void awake() override;
    void start() override;

    // Shows `m`: refreshed, faded in at the screen centre.
    void open(Machine& m);
    void renderAuto();
    // The yield line of the machine shown at its level.
    std::string getGain() const;

    void onSell();
    void onUpgrade();
    void onMove();

  private:
    void onBind() override;
    void onWire() override;
};
