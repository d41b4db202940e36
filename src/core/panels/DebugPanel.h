#pragma once
#include <cstdint>

#include "commands/DebugGrantCommand.h"
#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "ui/BoundPanel.h"

class Button;
class Label;

// The cheat panel for development: currencies, new crew members and raiders, and the placement
// highlight switch. It exists in every world but is only reachable when the world is configured with
// the debug tools (`present`, set by `--debug`); F3 then shows and hides it.
//
// The panel's children, in order, each a button with its caption as child 0: 0 button1k, 1 button10w,
// 2 diamondButton1k, 3 diamondButton10w, 4 ironButton1w, 5 testBtn, 6 closeButton, 7 buttonAddHero,
// 8 buttonAddEnemy, 9 buttonAddHero10, 10 buttonAddEnemy10; then 11 the title label.
class DebugPanel : public ComponentBase<DebugPanel>,
                   public SingleInstance<DebugPanel>,
                   public BoundPanel<DebugPanel> {
  public:
    using BoundPanel::BoundPanel;

    // The material switch of the placement highlight.
    static constexpr const char* kHighlightProperty = "Boolean_cf710b08060a4011b2fce496d8e3d71f";
    static constexpr int32_t kSpawnExp = DebugGrantCommand::kSpawnExp;
    static constexpr int kButtons = 11;
    static constexpr const char* kButtonNames[kButtons] = {
        "button1k",    "button10w",     "diamondButton1k", "diamondButton10w", "ironButton1w",    "testBtn",
        "closeButton", "buttonAddHero", "buttonAddEnemy",  "buttonAddHero10",  "buttonAddEnemy10"};

    Button* button1k = nullptr;
    Button* button10w = nullptr;
    Button* diamondButton1k = nullptr;
    Button* diamondButton10w = nullptr;
    Button* ironButton1w = nullptr;
    Button* testBtn = nullptr;
    Button* closeButton = nullptr;
    Button* buttonAddHero = nullptr;
    Button* buttonAddEnemy = nullptr;
    Button* buttonAddHero10 = nullptr;
    Button* buttonAddEnemy10 = nullptr;
    Label* titleText = nullptr;
    int32_t testToggle = 0;

    // Whether the world carries the debug tools; without them F3 does nothing. The world assembly sets it
    // from the world configuration before the first frame (a panel built on its own has them).
    bool present = true;

    void awake() override;
    void start() override;
    void update() override;

    // Shows the panel when hidden, hides it when shown (only when present).
    void toggle();
    void show();
    void hide();
    bool shown() const;

    void TestBtn();
    void renderAuto();

  private:
    friend class DebugPanelLayout;
    void onWire() override;
    void addHeroes(int n);
    void addEnemies(int n);

    Label* captions_[kButtons] = {};
    bool rendered_ = false;
    int renderedLanguage_ = -1;
};
