/*
 * Rolls the resource counters after the wallet, sends button taps to whatever action is bound, and
 * keeps the captions in the current language. awake() must fill the widget fields before start()
 * uses them; start() then subscribes to DataManager, wires the taps and draws the first captions.
 * Wallet changes pass through the On...Change handlers into OnTextChange, which animates the
 * label. Callbacks that can outlive the panel check alive_ before touching it, and rollGeneration_
 * decides which of several overlapping counts may write.
 */
#include "ui/MainMenuPanel.h"

#include <string>
#include <utility>

#include "core/DataManager.h"
#include "core/GameTexts.h"
#include "core/MyI18N.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Tween.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIButton.h"
#include "ui/MsgBoxUI.h"

namespace {
// The captioned menu buttons; each caption is the text "menu_<button>".
struct Caption {
    const char* button;
};
constexpr Caption kCaptions[] = {
    {"universeButton"}, {"boatButton"}, {"buyPeopleButton"}, {"buildButton"},   {"heroButton"},
    {"bagButton"},      {"shopButton"}, {"achiButton"},      {"settingButton"},
};

}  // namespace

// A copy follows the wallet on its own: it must not share the original's liveness flag.
MainMenuPanel::MainMenuPanel(const MainMenuPanel& other)
    : ComponentBase<MainMenuPanel>(other),
      SingleInstance<MainMenuPanel>(other),
      BoundPanel<MainMenuPanel>(other) {}

// The wallet listeners are not unregistered here; they stay silent because they hold only a weak
// reference to this flag.
MainMenuPanel::~MainMenuPanel() {
    *alive_ = false;
}

void MainMenuPanel::awake() {
    bind();
}

void MainMenuPanel::start() {
    if (DataManager* dm = DataManager::instance) {
        std::weak_ptr<bool> alive = alive_;
        // Turns a member handler into a listener. The flag is tested before the handler is called,
        // since `this` may no longer exist by then.
        auto forward = [this, alive](void (MainMenuPanel::*handler)(int32_t, int32_t)) {
            return [this, alive, handler](int32_t before, int32_t after) {
                if (auto a = alive.lock(); a && *a) (this->*handler)(before, after);
            };
        };
        // Gains and costs share a handler: it needs only the two balances, and the roll runs up or
        // down by itself.
        dm->addMoneyAction.add(forward(&MainMenuPanel::OnMoneyChange));
        dm->costMoneyAction.add(forward(&MainMenuPanel::OnMoneyChange));
        dm->addDiamondAction.add(forward(&MainMenuPanel::OnDiamondChange));
        dm->costDiamondAction.add(forward(&MainMenuPanel::OnDiamondChange));
        dm->addIronAction.add(forward(&MainMenuPanel::OnIronChange));
        dm->costIronAction.add(forward(&MainMenuPanel::OnIronChange));
        // The first display rolls up from 0, so a saved balance of 1200 counts 0 to 1200. Without
        // save data the labels keep their text until the first change.
        if (dm->saveDataPo) {
            OnTextChange(goldtext, 0, dm->saveDataPo->money);
            OnTextChange(diamondtext, 0, dm->saveDataPo->diamond);
            OnTextChange(irontext, 0, dm->saveDataPo->iron);
        }
    } else {
        Log::notice("MainMenuPanel: no wallet to follow");
    }

    wire();

    // Every player holds VIP status.
    vipText->gameObject().setActive(true);
    if (GameObject* badge = vipText->gameObject().parent()) badge->setActive(true);
    renderAuto();
}

void MainMenuPanel::onWire() {
    universeButton->addListener(
        [] { MsgBoxUI::newTip().setContent(GameTexts::get("menu_universe_closed", true)).show(); });
    boatButton->addListener([this] {
        // Runs a copy, so the action may replace openBoatShop while it is running.
        if (auto open = openBoatShop) {
            open();
        } else {
            MsgBoxUI::Jqqd();
        }
    });
    buyPeopleButton->addListener([this] {
        if (auto open = openRecruit) {
            open();
        } else {
            MsgBoxUI::Jqqd();
        }
    });
    // Each listener owns its button name and looks the action up at tap time, which is why binding
    // may happen after wiring.
    for (auto& [name, button] : menuButtons_) button->addListener([this, key = name] { runMenu(key); });
}

void MainMenuPanel::update() {
    // The language is polled each frame; rendered_ forces a first pass even if the language equals
    // renderedLanguage_'s initial value.
    if (!rendered_ || MyI18N::Instance().curLanguage != renderedLanguage_) renderAuto();
}

void MainMenuPanel::renderAuto() {
    const MyI18N& i18n = MyI18N::Instance();
    const bool zh = i18n.isChinese();
    for (const Caption& c : kCaptions) {
        auto it = captions_.find(c.button);
        if (it != captions_.end()) it->second->text = GameTexts::get(std::string("menu_") + c.button, zh);
    }
    renderedLanguage_ = i18n.curLanguage;
    rendered_ = true;
}

bool MainMenuPanel::bindMenuButton(const std::string& name, std::function<void()> open) {
    // Only the six bottom-bar names are accepted: "boatButton" returns false, because that button
    // runs openBoatShop instead.
    for (const char* known : kMenuButtons) {
        if (name == known) {
            // Binding again replaces the earlier action; an empty function leaves the button
            // showing the coming-soon tip.
            menuActions_[name] = std::move(open);
            return true;
        }
    }
    Log::error("MainMenuPanel: no menu button named " + name);
    return false;
}

Button* MainMenuPanel::menuButton(const std::string& name) const {
    auto it = menuButtons_.find(name);
    return it == menuButtons_.end() ? nullptr : it->second;
}

void MainMenuPanel::runMenu(const std::string& name) {
    auto it = menuActions_.find(name);
    if (it != menuActions_.end() && it->second) {
        auto open = it->second;
        open();
    } else {
        MsgBoxUI::Jqqd();
    }
}

void MainMenuPanel::OnMoneyChange(int32_t before, int32_t after) {
    OnTextChange(goldtext, before, after);
}

void MainMenuPanel::OnDiamondChange(int32_t before, int32_t after) {
    OnTextChange(diamondtext, before, after);
}

void MainMenuPanel::OnIronChange(int32_t before, int32_t after) {
    OnTextChange(irontext, before, after);
}

void MainMenuPanel::OnTextChange(Label* label, int32_t a, int32_t b) {
    if (!label) return;
    // A label's first roll gets number 1. If 100 to 150 is still running when 150 to 120 starts,
    // the second gets 2, the first finds 2 instead of 1 and stops writing, and the label ends on
    // 120.
    const uint64_t generation = ++rollGeneration_[label];
    std::weak_ptr<bool> alive = alive_;
    // Every count runs its full half second; a newer one for the same counter takes over the writing, so
    // the counter never jumps back to an older balance when changes overlap.
    Tween::intTo(a, b, kRollSeconds, [this, alive, label, generation](int v) {
        auto live = alive.lock();
        // The liveness test must come first, as rollGeneration_ belongs to the panel.
        if (!live || !*live || rollGeneration_[label] != generation) return;
        label->text = std::to_string(v);
    }).setUnscaled(true);
}
