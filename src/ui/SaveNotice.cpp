/*
 * Turns the data manager's save state into one line of text on the canvas. lateUpdate() polls that
 * state each frame and touches the label and box only when the failure or the language differs
 * from what it last showed. The static text helpers share one mapping from failure to text key, so
 * the notice and other callers word a reason alike.
 */
#include "ui/SaveNotice.h"

#include "core/DataManager.h"
#include "core/GameTexts.h"
#include "core/MyI18N.h"
#include "platform/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiFactory.h"

namespace {
using Failure = KeyValueStore::WriteFailure;

// The key of the reason's text.
const char* reasonWords(Failure f) {
    // With no default label, a compiler that checks enum switches can point out a newly added
    // failure. None and Other leave the switch for the general key.
    switch (f) {
        case Failure::DiskFull:
            return "save_failed_disk_full";
        case Failure::Busy:
            return "save_failed_busy";
        case Failure::ReadOnly:
            return "save_failed_read_only";
        case Failure::Rejected:
            return "save_failed_rejected";
        case Failure::TooBig:
            return "save_failed_too_big";
        case Failure::Io:
            return "save_failed_io";
        case Failure::Moved:
            return "save_failed_moved";
        case Failure::None:
        case Failure::Other:
            break;
    }
    return "save_failed_other";
}
}  // namespace

std::string SaveNotice::reasonFor(Failure failure) {
    return GameTexts::get(reasonWords(failure));
}

std::string SaveNotice::textFor(Failure failure) {
    // The reason is translated first and then put into the sentence, so DiskFull gives the
    // save_not_saved text with the save_failed_disk_full text inside.
    return GameTexts::format("save_not_saved", {GameTexts::get(reasonWords(failure))});
}

SaveNotice& SaveNotice::build(GameObject& canvasRoot) {
    // The holder stays active so the notice can watch the record; the box inside it shows and hides.
    GameObject& holder =
        UiFactory::node(canvasRoot, kName, UiFactory::Place::at({0.5f, 1}, {0, -88}, {620, 40}));
    GameObject& box =
        UiFactory::image(holder, "box", UiFactory::Place::fill(), Color{0.45f, 0.05f, 0.05f, 0.85f});
    GameObject& text =
        UiFactory::label(box, "text", UiFactory::Place::fill(10, 0, 10, 0), "", 22, Color{1, 1, 1, 1});
    auto& notice = holder.addComponent<SaveNotice>();
    notice.box_ = &box;
    notice.label_ = text.getComponent<Label>();
    box.setActive(false);
    return notice;
}

void SaveNotice::lateUpdate() {
    const DataManager* dm = DataManager::instance;
    // No data manager, or nothing unsaved, counts as None, so a failure code left from an earlier
    // write can't keep the notice up.
    const Failure now = dm && dm->unsaved() ? dm->saveFailure() : Failure::None;
    const bool chinese = MyI18N::Instance().isChinese();
    if (now == shown_ && chinese == chinese_) return;
    shown_ = now;
    chinese_ = chinese;
    if (label_) label_->text = now == Failure::None ? "" : textFor(now);
    if (box_) box_->setActive(now != Failure::None);
}
