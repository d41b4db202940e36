#pragma once
#include <cstdint>

#include "commands/SignInCommand.h"
#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "ui/BoundPanel.h"

class Button;
class GameObject;
class Label;
class OpenUI;

// The daily sign-in. Once per run, at the first one-second tick with no stacked panel open, it looks at the
// day of the last collected sign-in: on a later calendar day it offers (k * 100 + 100) * 2 diamonds (k =
// sign-ins ever collected, the 2 being the VIP doubling), twice that after a rewarded advert; otherwise the
// step is over at once. The same tick tells the opening story once per save record. While it waits the
// panel is present but invisible and lets every touch through.
//
// Children, in order: 0 the title bar (up_title, close button at up/CloseButton); 1 nowText; 2 priceImage;
// 3 priceText; 4 button (caption button_text); 5 adButton (caption adButton_text); 6 nextText;
// 7 nextPriceImage; 8 nextPriceText; 9 VipText.
class SignPanel : public ComponentBase<SignPanel>,
                  public SingleInstance<SignPanel>,
                  public BoundPanel<SignPanel> {
  public:
    using BoundPanel::BoundPanel;

    Label* up_title = nullptr;
    Button* up_closeButton = nullptr;
    Label* nowText = nullptr;
    GameObject* priceImage = nullptr;
    Label* priceText = nullptr;
    Button* button = nullptr;
    Label* button_text = nullptr;
    Button* adButton = nullptr;
    Label* adButton_text = nullptr;
    Label* nextText = nullptr;
    GameObject* nextPriceImage = nullptr;
    Label* nextPriceText = nullptr;
    Label* VipText = nullptr;

    OpenUI* openUI = nullptr;
    // 0 not looked at in this run; 1 offered (panel shown); 2 over (collected, closed, or the same day).
    int32_t signStatus = 0;
    float refTime = 0;

    // Today's reward for k earlier sign-ins, and tomorrow's.
    static int32_t todayReward(int32_t k) { return SignInCommand::todayReward(k); }
    static int32_t nextReward(int32_t k) { return SignInCommand::nextReward(k); }

    void awake() override;
    void update() override;

    // The new-day test: shows the offer or ends the step.
    void sign();
    // Collects today's reward times `factor` (1, or 2 after an advert), once per run.
    void gain(int32_t factor);
    void renderAuto();

  private:
    void onWire() override;
    void tellStory();
    void waitInvisible();
    void onDouble();

    bool collected_ = false;
};
