/*
 * Shows one machine at a time and turns the three buttons into commands run through
 * CommandExecutor. A tap reaches open through Machine::onTap; open stores the machine in a
 * LiveRef, and the button handlers do nothing when it is empty. Selling waits for a message box
 * and moving hands two callbacks to PreviewBuildButtons, so both finish later and hold a LiveRef
 * of their own.
 */
#include "machines/panels/UpPanel.h"

#include "commands/CommandExecutor.h"
#include "commands/MoveCommand.h"
#include "commands/SellCommand.h"
#include "commands/StartMoveCommand.h"
#include "commands/UpgradeCommand.h"
#include "core/GameTexts.h"
#include "core/MyI18N.h"
#include "machines/Construction.h"
#include "machines/Machine.h"
#include "machines/MachineTexts.h"
#include "machines/Placement.h"
#include "machines/panels/PreviewBuildButtons.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "machines/MachineUtils.h"
#include "ui/Affordance.h"
#include "ui/MsgBoxUI.h"
#include "ui/OpenUI.h"

namespace {
bool chinese() {
    return MyI18N::Instance().isChinese();
}
}  // namespace

UpPanel::~UpPanel() {
    // Only the current instance clears the handler, so destroying an older panel does not cut off
    // a newer one.
    if (instance == this) Machine::onTap = nullptr;
}

void UpPanel::awake() {
    bind();
    // A tap on a placed machine opens this panel.
    Machine::onTap = [](Machine& m) {
        if (UpPanel* p = UpPanel::instance) p->open(m);
    };
}

void UpPanel::onBind() {
    openUI = gameObject().getComponent<OpenUI>();
}

void UpPanel::start() {
    wire();
    if (!openUI || !openUI->isShow) gameObject().setActive(false);
}

void UpPanel::onWire() {
    sellButton->addListener([this] { onSell(); });
    upButton->addListener([this] { onUpgrade(); });
    moveButton->addListener([this] { onMove(); });
    // Without a machine the check answers true; otherwise it is the query of the same command that
    // onUpgrade runs.
    Affordance::action(gameObject(), *upButton, [this] {
        Machine* m = machine.get();
        return !m || UpgradeCommand(*m).query().ok();
    });
}

void UpPanel::open(Machine& m) {
    wire();
    machine = &m;
    renderAuto();
    if (openUI) openUI->Show_alpha();
}

std::string UpPanel::getGain() const {
    const Machine* m = machine.get();
    return m ? MachineTexts::gain(static_cast<int32_t>(m->machineType), m->level(), chinese())
             : std::string();
}

void UpPanel::renderAuto() {
    bind();
    const bool zh = chinese();
    up_title->text = GameTexts::get("up_title", zh);
    sellButton_text->text = GameTexts::get("up_sell", zh);
    moveButton_text->text = GameTexts::get("up_move", zh);
    upButton_text->text = GameTexts::get("up_upgrade", zh);
    const Machine* m = machine.get();
    if (!m) return;
    // A machine at the top level has no next level to buy.
    upButton->interactable = !Construction::atTopLevel(*m);
    bgImage_image->sprite = m->png;
    lvText->text = MyI18N::format("Lv {0}", {std::to_string(m->level())});
    // The text keys are one above the type's number: a machineType of 2 reads build_name_3 and
    // build_desc_3.
    const std::string n = std::to_string(static_cast<int32_t>(m->machineType) + 1);
    nameText->text = MyI18N::Lang("build_name_" + n);
    descLabel->text = MyI18N::Lang("build_desc_" + n);
    attrLabel->text = MachineTexts::attr(*m, zh);
    needLabel->text = MachineTexts::need(*m, zh);
    Affordance::Price need;
    MachineUtils::upNeed(*m, need.gold, need.diamond, need.iron);
    Affordance::price(*needLabel, need);
}

void UpPanel::onSell() {
    Machine* m = machine.get();
    if (!m) return;
    const std::string r = std::to_string(Construction::refund(*m));
    const std::string text = GameTexts::format("up_sell_ask", chinese(), {r});
    // By the time the answer comes the panel may show another machine, or this one may be gone, so
    // the callback keeps its own reference and checks it again.
    LiveRef<Machine> target = m;
    MsgBoxUI::newComfirm()
        .setContent(text)
        .setYesAction([this, target] {
            Machine* sold = target.get();
            if (!sold) return;
            if (openUI) openUI->Hide_alpha();
            CommandExecutor::run(SellCommand(*sold));
        })
        .show();
}

void UpPanel::onUpgrade() {
    Machine* m = machine.get();
    if (!m) return;
    // Only a short balance ends with a message box; after success or any other refusal the panel
    // is drawn again from the machine's present state.
    if (CommandExecutor::run(UpgradeCommand(*m)).reason == CommandReason::ShortBalance) {
        MsgBoxUI::Yebz();
        return;
    }
    renderAuto();
}

void UpPanel::onMove() {
    Machine* m = machine.get();
    PreviewBuildButtons* buttons = PreviewBuildButtons::instance;
    if (!m || !buttons) return;
    // Has to precede StartMoveCommand: the cancel action of an earlier move calls Placement::end,
    // which after the command would end the new placement instead.
    buttons->cancelPending();
    if (!CommandExecutor::run(StartMoveCommand(*m)).ok) return;
    Machine* preview = Placement::preview();
    if (!preview) return;
    LiveRef<Machine> target = m;
    buttons->startPlacement(
        *preview, preview->gameObject().position(),
        [this, target] {
            Machine* p = Placement::preview();
            // Read before Placement::end, while the preview is still there. The zero fallback
            // never reaches MoveCommand, which runs only when a preview exists.
            const glm::vec3 pos = p ? p->gameObject().position() : glm::vec3(0);
            Machine* moved = target.get();
            if (moved && p) CommandExecutor::run(MoveCommand(*moved, pos));
            Placement::end();
            if (!moved) return;
            // With no preview no move was run, so the machine is made visible again here, as the
            // cancel action does.
            if (!p) moved->gameObject().setActive(true);
            renderAuto();
        },
        [target] {
            Placement::end();
            if (Machine* moved = target.get()) moved->gameObject().setActive(true);
        });
}
