#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/LanguageType.h"
#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "ui/BoundPanel.h"

class Button;
class GameObject;
class Label;

// The always-visible layer of the game screen: the resource bar (gold, diamonds, iron) that rolls to every
// new balance, the VIP badge, the universe, boat and recruit buttons and the row of menu buttons that open
// the other panels.
class MainMenuPanel : public ComponentBase<MainMenuPanel>,
                      public SingleInstance<MainMenuPanel>,
                      public BoundPanel<MainMenuPanel> {
  public:
    using BoundPanel::BoundPanel;

    static constexpr float kRollSeconds = 0.5f;
    // The menu buttons, named after the panel each opens.
    static constexpr const char* kMenuButtons[] = {"buildButton", "heroButton", "bagButton",
                                                   "shopButton",  "achiButton", "settingButton"};

    Label* goldtext = nullptr;
    Label* diamondtext = nullptr;
    Label* irontext = nullptr;
    Button* universeButton = nullptr;
    Button* boatButton = nullptr;
    Button* buyPeopleButton = nullptr;
    Label* vipText = nullptr;

    // What the boat and recruit buttons open (the floor shop and recruitment); until a panel is bound the
    // button shows the coming-soon tip.
    std::function<void()> openBoatShop;
    std::function<void()> openRecruit;

    MainMenuPanel() = default;
    MainMenuPanel(const MainMenuPanel& other);
    ~MainMenuPanel() override;

    void awake() override;
    void start() override;
    void update() override;

    // Binds a menu button (one of kMenuButtons) to what opens its panel; false for an unknown name.
    // Unbound buttons show the coming-soon tip. May be called at any time, before or after the first frame.
    bool bindMenuButton(const std::string& name, std::function<void()> open);
    Button* menuButton(const std::string& name) const;

    // Wallet change listeners: the balance before and after.
    void OnMoneyChange(int32_t before, int32_t after);
    void OnDiamondChange(int32_t before, int32_t after);
    void OnIronChange(int32_t before, int32_t after);
    // Rolls the counter from a to b over half a second. Only the latest count of a counter writes it,
    // so overlapping changes always end on the newest balance.
    void OnTextChange(Label* label, int32_t a, int32_t b);

    // Rewrites the captions in the current language (done by itself when the language changes).
    void renderAuto();

  private:
    friend class MainMenuLayout;
    void onWire() override;
    void runMenu(const std::string& name);

    std::map<std::string, Button*> menuButtons_;
    std::map<std::string, Label*> captions_;
    std::map<std::string, std::function<void()>> menuActions_;
    std::map<const Label*, uint64_t> rollGeneration_;
    // Shared with the wallet listeners so they fall silent once the menu is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    LanguageType renderedLanguage_ = LanguageType::Chinese;
    bool rendered_ = false;
};
