#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/BagItem.h"
#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "rewards/OfflineClaim.h"
#include "ui/BoundPanel.h"

class Button;
class Label;
class OpenUI;

// Offline earnings: once per run, after the daily sign-in step is over and at a moment when no panel is
// open (it never comes up over one the player is using), it measures the time since the record was last
// saved before this run started (so the sign-in reward's own save does not cancel it) and, from four
// minutes away, offers gold, diamonds, iron and items for it. Collecting or closing pays the
// offer once; the double button pays it twice over after a rewarded advert. While it waits the panel is
// present but invisible and lets every touch through.
//
// Children, in order: 0 the title bar (up_title, close button at up/CloseButton); 1 nowText; 2 descLabel;
// 3 button (caption button_text); 4 adButton (caption adButton_text); 5 VipText; 6 awayText (the time
// away, and the gold cap when it applied).
class OfflinePanel : public ComponentBase<OfflinePanel>,
                     public SingleInstance<OfflinePanel>,
                     public BoundPanel<OfflinePanel> {
  public:
    using BoundPanel::BoundPanel;

    Label* up_title = nullptr;
    Button* up_closeButton = nullptr;
    Label* nowText = nullptr;
    Label* descLabel = nullptr;
    Button* button = nullptr;
    Label* button_text = nullptr;
    Button* adButton = nullptr;
    Label* adButton_text = nullptr;
    Label* VipText = nullptr;
    Label* awayText = nullptr;
    bool benCapped = false;

    OpenUI* openUI = nullptr;
    // 0 not looked at in this run; 1 earnings offered; 2 nothing to offer.
    int32_t offlineStatus = 0;
    float refTime = 0;
    int32_t offlineSecond = 0;
    int32_t benMoney = 0, benDiamond = 0, benIron = 0;
    int32_t benCount = 0;
    std::vector<BagItem> benList;
    std::string benName;

    void awake() override;
    void update() override;

    void exec();
    void calcOffline();
    // Pays the offer once (false) or twice over (true) and closes; only the first call of a run pays.
    void getOffline(bool isAd);
    void renderAuto();

  private:
    void onWire() override;
    void onDouble();

    bool paid_ = false;
    // The offer made at this start, which the claim command pays.
    OfflineClaim claim_;
};
