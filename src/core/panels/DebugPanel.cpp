/*
 * Wires the development buttons to the game: currency clicks go to the DataManager, crew and
 * raider clicks to RandomEventAI, and the test button to the placement material. Widgets are bound
 * and wired in awake(), start() then fills in the captions and hides the panel, and show(), hide()
 * and toggle() switch the object from there on. Captions are written again whenever the current
 * language differs from the one last rendered.
 */
#include "core/panels/DebugPanel.h"

#include "core/DataManager.h"
#include "core/GameController.h"
#include "core/GameTexts.h"
#include "core/MyI18N.h"
#include "crew/RandomEventAI.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIButton.h"

namespace {

// Looked up at each click instead of being kept from awake(), so the buttons follow the current
// DataManager and do nothing while there is none.
DataManager* wallet() {
    return DataManager::instance;
}
}  // namespace

void DebugPanel::awake() {
    PanelBinder b(gameObject(), "DebugPanel");
    button1k = &b.button({0}, "button1k");
    button10w = &b.button({1}, "button10w");
    diamondButton1k = &b.button({2}, "diamondButton1k");
    diamondButton10w = &b.button({3}, "diamondButton10w");
    ironButton1w = &b.button({4}, "ironButton1w");
    testBtn = &b.button({5}, "testBtn");
    closeButton = &b.button({6}, "closeButton");
    buttonAddHero = &b.button({7}, "buttonAddHero");
    buttonAddEnemy = &b.button({8}, "buttonAddEnemy");
    buttonAddHero10 = &b.button({9}, "buttonAddHero10");
    buttonAddEnemy10 = &b.button({10}, "buttonAddEnemy10");
    // Index i is both the child position and the place in kButtonNames, so the two orders must
    // agree. Position 7, for example, gives the caption buttonAddHero_text.
    for (int i = 0; i < kButtons; ++i)
        captions_[i] = &b.label({i, 0}, std::string(kButtonNames[i]) + "_text");
    titleText = &b.label({11}, "titleText");
    binder_ = std::move(b);

    // The panel hides itself at its first frame, so its buttons are wired now.
    button1k->addListener([] {
        if (wallet()) wallet()->AddMoney(1000);
    });
    button10w->addListener([] {
        if (wallet()) wallet()->AddMoney(100000);
    });
    diamondButton1k->addListener([] {
        if (wallet()) wallet()->AddDiamond(1000);
    });
    diamondButton10w->addListener([] {
        if (wallet()) wallet()->AddDiamond(100000);
    });
    ironButton1w->addListener([] {
        if (wallet()) wallet()->AddIron(100000);
    });
    testBtn->addListener([this] { TestBtn(); });
    closeButton->addListener([this] { hide(); });
    buttonAddHero->addListener([this] { addHeroes(1); });
    buttonAddEnemy->addListener([this] { addEnemies(1); });
    buttonAddHero10->addListener([this] { addHeroes(10); });
    buttonAddEnemy10->addListener([this] { addEnemies(10); });
}

void DebugPanel::start() {
    renderAuto();
    gameObject().setActive(false);
}

void DebugPanel::update() {
    // Compares the language by number, so an unchanged language costs one comparison and no text
    // lookups.
    if (!rendered_ || static_cast<int>(MyI18N::Instance().curLanguage) != renderedLanguage_) renderAuto();
}

void DebugPanel::renderAuto() {
    const bool zh = MyI18N::Instance().isChinese();
    // Captions by child position: the texts "debug_button_0" onwards.
    for (int i = 0; i < kButtons; ++i)
        captions_[i]->text = GameTexts::get("debug_button_" + std::to_string(i), zh);
    titleText->text = GameTexts::get("debug_title", zh);
    rendered_ = true;
    renderedLanguage_ = static_cast<int>(MyI18N::Instance().curLanguage);
}

// Asks the object itself, so there is no second flag that could disagree with setActive().
bool DebugPanel::shown() const {
    return gameObject().activeSelf();
}

void DebugPanel::show() {
    // The guard sits here, so toggle() and direct calls both obey it; hide() needs none.
    if (!present) return;
    gameObject().setActive(true);
    renderAuto();
}

void DebugPanel::hide() {
    gameObject().setActive(false);
}

void DebugPanel::toggle() {
    if (shown())
        hide();
    else
        show();
}

void DebugPanel::TestBtn() {
    GameController* gc = GameController::instance;
    // Only while a machine is being placed; otherwise the button does nothing.
    if (!gc || !gc->buildingObj) return;
    // Flips 0 to 1 and back. The value changes even when there is no selectMaterial to receive it,
    // so the next click carries on from the flipped state.
    testToggle = testToggle == 0 ? 1 : 0;
    if (gc->selectMaterial) gc->selectMaterial->setFloat(kHighlightProperty, static_cast<float>(testToggle));
}

void DebugPanel::addHeroes(int n) {
    if (!RandomEventAI::instance) return;
    // Each round is a separate spawn with the same kSpawnExp, so n = 10 makes ten calls.
    for (int i = 0; i < n; ++i) RandomEventAI::instance->spawnHero(kSpawnExp);
}

void DebugPanel::addEnemies(int n) {
    if (!RandomEventAI::instance) return;
    for (int i = 0; i < n; ++i) RandomEventAI::instance->spawnEnemy(kSpawnExp);
}
