/*
 * Fills one row of the build panel and turns its two buttons into commands. renderAuto draws the
 * row from the kind's template and its research record, and runs again after each research attempt
 * and each successful build. Building takes two steps: preBuild starts a preview and hands
 * PreviewBuildButtons two callbacks, and the confirming one runs the actual BuildCommand. Both
 * callbacks close the placement through Placement::end.
 */
#include "machines/panels/BuildItem.h"

#include <string>

#include "commands/BuildCommand.h"
#include "commands/CommandExecutor.h"
#include "commands/ResearchCommand.h"
#include "commands/StartBuildCommand.h"
#include "core/BuildPanelPo.h"
#include "core/GameTexts.h"
#include "core/MyI18N.h"
#include "machines/Machine.h"
#include "machines/Placement.h"
#include "machines/Research.h"
#include "machines/panels/PreviewBuildButtons.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/Affordance.h"
#include "ui/MsgBoxUI.h"

const std::array<int32_t, 27>& BuildItem::SuccessRatioDef() {
    return Research::SuccessRatioDef();
}

void BuildItem::awake() {
    wire();
}

void BuildItem::onWire() {
    researchButton->addListener([this] { research(); });
    buildButton->addListener([this] { preBuild(); });
    // The query asks whether research is possible without running it. A row with no template
    // answers true before a command is made for kind -1.
    Affordance::action(gameObject(), *researchButton, [this] { return !machine || ResearchCommand(kind()).query().ok(); });
}

// The record passed in lasts only when templ is null; otherwise renderAuto replaces it with a
// fresh lookup.
void BuildItem::init(Machine* templ, const BuildPanelPo* record) {
    wire();
    machine = templ;
    buildPanelPo = record;
    renderAuto();
}

int32_t BuildItem::kind() const {
    return machine ? static_cast<int32_t>(machine->machineType) : -1;
}

void BuildItem::pay(int32_t& money, int32_t& diamond, int32_t& type, int32_t& successRatio) const {
    const ResearchPrice p = Research::pay(kind(), buildPanelPo);
    money = p.money;
    diamond = p.diamond;
    type = p.type;
    successRatio = p.successRatio;
}

void BuildItem::renderAuto() {
    bind();
    if (!machine) return;
    buildPanelPo = Research::recordOf(kind());
    int32_t money = 0, diamond = 0, type = 0, rate = 0;
    pay(money, diamond, type, rate);
    // A kind never tried has no record and counts as 0 in stock, which also disables the build
    // button.
    const int32_t have = buildPanelPo ? buildPanelPo->haveCount : 0;
    buildButton->interactable = buildPanelPo && have > 0;

    const bool zh = MyI18N::Instance().isChinese();
    successText->text = GameTexts::get("build_success", zh) + std::to_string(rate) + "%";
    haveText->text = GameTexts::format("build_have", zh, {std::to_string(have)});
    researchButton_text->text = GameTexts::get(type != 0 ? "build_research" : "build_not_researchable", zh);
    buildButton_text->text = GameTexts::get("build_build", zh);

    // Text keys count from 1: kind 0 reads build_name_1 and build_desc_1.
    const std::string n = std::to_string(kind() + 1);
    nameText->text = MyI18N::Lang("build_name_" + n);
    descText->text = MyI18N::Lang("build_desc_" + n);
    pngImage->sprite = machine->png;

    diamondText->text = std::to_string(diamond);
    goldText->text = std::to_string(money);
    // Each label is given only its own currency. With type 1 and a price of 300 gold, goldText
    // gets {300, 0, 0} and diamondText gets all zeros.
    Affordance::price(*goldText, {type == 1 ? money : 0, 0, 0});
    Affordance::price(*diamondText, {0, type == 2 ? diamond : 0, 0});
    goldImage->gameObject().setActive(type == 1);
    goldText->gameObject().setActive(type == 1);
    diamondImage->gameObject().setActive(type == 2);
    diamondText->gameObject().setActive(type == 2);

    // Type 0 hides the rate as well as both prices and disables the research button, leaving its
    // caption to say why.
    successText->gameObject().setActive(type != 0);
    researchButton->interactable = type != 0;
}

// Refreshes after every outcome, because a failed attempt also changes the counters and with them
// the next rate. Only a short balance opens a message.
void BuildItem::research() {
    if (!machine) return;
    const CommandResult r = CommandExecutor::run(ResearchCommand(kind()));
    if (r.reason == CommandReason::ShortBalance) MsgBoxUI::Yebz();
    renderAuto();
}

void BuildItem::preBuild() {
    PreviewBuildButtons* buttons = PreviewBuildButtons::instance;
    if (!machine || !buttons) return;
    const int32_t type = kind();
    // Has to come before the new start: a cancel callback calls Placement::end, which destroys
    // whichever preview is current at that moment.
    buttons->cancelPending();
    if (!CommandExecutor::run(StartBuildCommand(type)).ok) return;
    Machine* preview = Placement::preview();
    if (!preview) return;
    buttons->startPlacement(
        *preview, preview->gameObject().position(),
        [this, type] {
            // The position is read on confirming, not when placing began, because the preview may
            // have moved since. It must also be read before Placement::end clears the preview.
            Machine* p = Placement::preview();
            const glm::vec3 pos = p ? p->gameObject().position() : glm::vec3(0);
            const CommandResult r = CommandExecutor::run(BuildCommand(type, pos));
            // Runs before the result is checked, so a refused build leaves no preview behind
            // either.
            Placement::end();
            if (!r.ok) return;
            // Both lookups carry a default, so a result without these values shows no message.
            if (r.values.value("magicCircle", false)) {
                const bool zh = MyI18N::Instance().isChinese();
                // The count the ship really has: a ship brought in with more than five machines passes the
                // milestone with its first build.
                MsgBoxUI::newTip()
                    .setContent(GameTexts::format("build_magic_circle_granted", zh,
                                                   {std::to_string(r.values.value("placed", 0))}))
                    .show();
            }
            renderAuto();
        },
        [] { Placement::end(); });
}
