#pragma once
#include <array>
#include <cstdint>

#include "platform/Component.h"
#include "ui/BoundPanel.h"

class Button;
struct BuildPanelPo;
class Image;
class Label;
class Machine;

// One row of the build panel: a machine kind with its picture, name and description, the success rate and
// price of its next research attempt, the number researched and not yet built, a research button and a
// build button that starts placing one machine from stock.
//
// The row's children, in order: 0 pngImage, 1 nameText, 2 descText, 3 successText, 4 haveText, 5 goldImage,
// 6 goldText, 7 diamondImage, 8 diamondText, 9 researchButton (caption researchButton_text), 10 buildButton
// (caption buildButton_text).
class BuildItem : public ComponentBase<BuildItem>, public BoundPanel<BuildItem> {
  public:
    using BoundPanel::BoundPanel;

    static const std::array<int32_t, 27>& SuccessRatioDef();

    Image* pngImage = nullptr;
    Label* nameText = nullptr;
    Label* descText = nullptr;
    Label* successText = nullptr;
    Label* haveText = nullptr;
    Image* goldImage = nullptr;
    Label* goldText = nullptr;
    Image* diamondImage = nullptr;
    Label* diamondText = nullptr;
    Button* researchButton = nullptr;
    Label* researchButton_text = nullptr;
    Button* buildButton = nullptr;
    Label* buildButton_text = nullptr;

    // The kind's template, and its research counters in the save record (null until the first attempt;
    // looked up again at every refresh, since the record list grows).
    Machine* machine = nullptr;
    const BuildPanelPo* buildPanelPo = nullptr;

    void awake() override;

    // Binds the row to a kind's template and its record (may be null) and refreshes it.
    void init(Machine* templ, const BuildPanelPo* record);
    void renderAuto();
    // Price and rate of the next attempt: type 0 not researchable, 1 gold, 2 diamonds.
    void pay(int32_t& money, int32_t& diamond, int32_t& type, int32_t& successRatio) const;
    // The research button: one paid attempt.
    void research();
    // The build button: starts placing one machine of this kind from stock.
    void preBuild();

  private:
    void onWire() override;
    int32_t kind() const;
};
