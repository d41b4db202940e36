/*
 * Hands out test resources and units and flips the placement highlight. The grant buttons end in
 * grant(), which runs a DebugGrantCommand, so the panel changes no balances or units itself.
 * Captions are redrawn when the panel is shown and when the language differs from the one last
 * drawn. Visibility is the object's own active flag, with no second copy to keep in step.
 */
#include "core/panels/DebugPanel.h"

#include "commands/CommandExecutor.h"
#include "commands/DebugGrantCommand.h"
#include "core/GameController.h"
#include "core/GameTexts.h"
#include "core/MyI18N.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIButton.h"

namespace {

// The command's result is dropped: a refused grant gives no message here.
void grant(DebugGrantCommand::Grant what, int32_t amount) {
    CommandExecutor::run(DebugGrantCommand(what, amount));
}
}  // namespace

void DebugPanel::awake() {
    // The panel hides itself at its first frame, so its buttons are wired now.
    wire();
}

void DebugPanel::onWire() {
    button1k->addListener([] { grant(DebugGrantCommand::Grant::Gold, 1000); });
    button10w->addListener([] { grant(DebugGrantCommand::Grant::Gold, 100000); });
    diamondButton1k->addListener([] { grant(DebugGrantCommand::Grant::Diamond, 1000); });
    diamondButton10w->addListener([] { grant(DebugGrantCommand::Grant::Diamond, 100000); });
    ironButton1w->addListener([] { grant(DebugGrantCommand::Grant::Iron, 100000); });
    testBtn->addListener([this] { TestBtn(); });
    closeButton->addListener([this] { hide(); });
    buttonAddHero->addListener([this] { addHeroes(1); });
    buttonAddEnemy->addListener([this] { addEnemies(1); });
    buttonAddHero10->addListener([this] { addHeroes(10); });
    buttonAddEnemy10->addListener([this] { addEnemies(10); });
}

void DebugPanel::start() {
    renderAuto();
    // Comes after the first render, so the captions are already filled when the panel is hidden.
    gameObject().setActive(false);
}

void DebugPanel::update() {
    // Compares with the language of the last render, so switching it while the panel is open
    // redraws the captions once, not every frame.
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

bool DebugPanel::shown() const {
    return gameObject().activeSelf();
}

void DebugPanel::show() {
    // Stops toggle() as well, since it opens the panel through here.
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
    // Alternates between presses: the first sends 1 to the material, the second 0, the third 1
    // again.
    testToggle = testToggle == 0 ? 1 : 0;
    if (gc->selectMaterial) gc->selectMaterial->setFloat(kHighlightProperty, static_cast<float>(testToggle));
}

void DebugPanel::addHeroes(int n) {
    grant(DebugGrantCommand::Grant::Crew, n);
}

void DebugPanel::addEnemies(int n) {
    grant(DebugGrantCommand::Grant::Raiders, n);
}
