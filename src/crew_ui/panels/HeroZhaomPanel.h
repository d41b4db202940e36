#pragma once
#include <array>
#include <cstdint>

#include "commands/RecruitPool.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "ui/BoundPanel.h"

class Button;
class Hero;
class Image;
class Label;
class OpenUI;

// Recruitment: three candidates, made on the first opening of a run and kept until a refresh or a
// purchase, each a real crew member kept out of sight and out of the save record, priced by the size of
// the crew. The player looks at a candidate's stats, buys it (it joins the crew on the boat) or pays
// 1000 gold for three new ones.
//
// The panel's children, in order: 0 the title bar (up_title, CloseButton); 1-3 the cards h1_bgButton to
// h3_bgButton, each with its picture hK_bgImage_image, hK_nameText and hK_lvText; 4 the details box
// (descLabel, attrLeftLabel, attrRightLabel); 5 refreshDesc; 6 refreshButton; 7 buyDesc; 8 buyButton.
class HeroZhaomPanel : public ComponentBase<HeroZhaomPanel>,
                       public SingleInstance<HeroZhaomPanel>,
                       public BoundPanel<HeroZhaomPanel> {
  public:
    using BoundPanel::BoundPanel;

    std::array<Button*, 3> bgButton{};  // h1_bgButton .. h3_bgButton
    std::array<Image*, 3> bgImage_image{};
    std::array<Label*, 3> nameText{};
    std::array<Label*, 3> lvText{};
    std::array<Image*, 3> cardImage{};  // the cards' backgrounds, coloured for the selection
    Label* descLabel = nullptr;
    Label* attrLeftLabel = nullptr;
    Label* attrRightLabel = nullptr;
    Label* refreshDesc = nullptr;
    Label* buyDesc = nullptr;
    Button* refreshButton = nullptr;
    Label* refreshButton_text = nullptr;
    Button* buyButton = nullptr;
    Label* buyButton_text = nullptr;
    Label* up_title = nullptr;

    Hero* hero1 = nullptr;
    Hero* hero2 = nullptr;
    Hero* hero3 = nullptr;
    Hero* heroSelect = nullptr;
    OpenUI* openUI = nullptr;
    Color selectColor{0.16f, 0.42f, 0.82f, 1.0f};
    Color noSelectColor{0.085f, 0.145f, 0.3f, 1.0f};

    void awake() override;
    void start() override;

    void open();
    void refreshHero();
    Hero* spawnOne(int32_t haveCount);
    void renderAuto();

    void selectCard(int k);  // 1, 2 or 3
    void onRefreshButton();
    void onBuyButton();

  private:
    void onWire() override;
    Hero* candidate(int k) const;
    void destroyCandidates();
    // hero1..hero3 as the pool holds them; a chosen candidate no longer on offer is chosen no more.
    void syncCandidates();

    // The candidates on offer; the recruitment commands change it.
    RecruitPool pool_;
};
