#include "ui/SaveNotice.h"

#include "core/DataManager.h"
#include "core/MyI18N.h"
#include "platform/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiFactory.h"

namespace {
using Failure = KeyValueStore::WriteFailure;

struct Words {
    const char* zh;
    const char* en;
};

Words reasonWords(Failure f) {
    switch (f) {
        case Failure::DiskFull:
            return {"磁盘已满", "disk full"};
        case Failure::Busy:
            return {"存档被其他程序占用", "the save is in use by another program"};
        case Failure::ReadOnly:
            return {"存档只读", "the save is read-only"};
        case Failure::Rejected:
            return {"存档拒绝写入", "the save refused the write"};
        case Failure::TooBig:
            return {"存档过大", "the record is too large"};
        case Failure::Io:
            return {"磁盘写入错误", "disk write error"};
        case Failure::Moved:
            return {"存档文件已被删除或替换", "the save file was removed or replaced"};
        case Failure::None:
        case Failure::Other:
            break;
    }
    return {"无法写入存档", "the save could not be written"};
}
}  // namespace

std::string SaveNotice::textFor(Failure failure) {
    const Words w = reasonWords(failure);
    return MyI18N::Instance().isChinese() ? std::string("进度未保存：") + w.zh
                                          : std::string("Progress not saved: ") + w.en;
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
    const Failure now = dm && dm->unsaved() ? dm->saveFailure() : Failure::None;
    const bool chinese = MyI18N::Instance().isChinese();
    if (now == shown_ && chinese == chinese_) return;
    shown_ = now;
    chinese_ = chinese;
    if (label_) label_->text = now == Failure::None ? "" : textFor(now);
    if (box_) box_->setActive(now != Failure::None);
}
