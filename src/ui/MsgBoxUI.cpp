#include "ui/MsgBoxUI.h"

#include "core/MyI18N.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "ui/OpenUI.h"

MsgBoxUI* MsgBoxUI::instance = nullptr;

namespace {
GameObject* childAt(GameObject* parent, int index) {
    return parent ? parent->child(index) : nullptr;
}

Label* labelAt(GameObject* parent, int index) {
    GameObject* obj = childAt(parent, index);
    return obj ? obj->getComponent<Label>() : nullptr;
}

Button* buttonOf(GameObject* obj) {
    auto* ui = obj ? obj->getComponent<UIButton>() : nullptr;
    return ui ? &ui->button : nullptr;
}

void setText(Label* label, const std::string& text) {
    if (label) label->text = text;
}

bool chinese() {
    return MyI18N::Instance().isChinese();
}
}  // namespace

MsgBoxUI::MsgBoxUI() {
    instance = this;
}

MsgBoxUI::MsgBoxUI(StandIn) : standIn_(true) {}

MsgBoxUI::MsgBoxUI(const MsgBoxUI& other) : ComponentBase<MsgBoxUI>(other) {
    instance = this;
}

MsgBoxUI::~MsgBoxUI() {
    if (instance == this) instance = nullptr;
}

MsgBoxUI& MsgBoxUI::current() {
    if (instance) return *instance;
    static MsgBoxUI standIn{StandIn{}};
    return standIn;
}

void MsgBoxUI::awake() {
    bind();
    if (_rectTransform) _rectTransform->stretch();
    gameObject().setActive(false);
}

void MsgBoxUI::bind() {
    if (bound_ || standIn_) return;
    bound_ = true;
    GameObject& root = gameObject();
    bgButton = buttonOf(root.child(0));
    tipBox1 = root.child(1);
    tipBox1_titleText = labelAt(tipBox1, 0);
    tipBox1_contentText = labelAt(tipBox1, 1);
    tipBox1_closeButton = buttonOf(childAt(tipBox1, 2));
    tipBox1_closeButton_text = labelAt(childAt(tipBox1, 2), 0);
    tipBox1_okButton = buttonOf(childAt(tipBox1, 3));
    tipBox1_okButton_text = labelAt(childAt(tipBox1, 3), 0);
    tipBox2 = root.child(2);
    tipBox2_titleText = labelAt(tipBox2, 0);
    tipBox2_contentText = labelAt(tipBox2, 1);
    tipBox2_closeButton = buttonOf(childAt(tipBox2, 2));
    tipBox2_closeButton_text = labelAt(childAt(tipBox2, 2), 0);
    tipBox2_okButton = buttonOf(childAt(tipBox2, 3));
    tipBox2_okButton_text = labelAt(childAt(tipBox2, 3), 0);
    tipBox2_cancelButton = buttonOf(childAt(tipBox2, 4));
    tipBox2_cancelButton_text = labelAt(childAt(tipBox2, 4), 0);
    openUI = root.getComponent<OpenUI>();
    _rectTransform = root.getComponent<RectTransform>();
    if (!bgButton || !tipBox1_okButton || !tipBox2_okButton || !tipBox2_cancelButton || !openUI)
        Log::error("MsgBoxUI: the panel's widgets are not laid out as expected");
}

void MsgBoxUI::start() {
    wire();
}

void MsgBoxUI::wire() {
    if (wired_ || standIn_) return;
    wired_ = true;
    if (bgButton)
        bgButton->addListener([this] {
            if (auto action = bgButtonAction) action();
        });
    if (tipBox1_closeButton) tipBox1_closeButton->addListener([this] { hideBox(); });
    if (tipBox1_okButton) tipBox1_okButton->addListener([this] { confirm(); });
    if (tipBox2_closeButton) tipBox2_closeButton->addListener([this] { hideBox(); });
    if (tipBox2_okButton) tipBox2_okButton->addListener([this] { confirm(); });
    if (tipBox2_cancelButton) tipBox2_cancelButton->addListener([this] { hideBox(); });
}

void MsgBoxUI::hideBox() {
    if (openUI) openUI->Hide_alpha();
}

void MsgBoxUI::confirm() {
    // A copy: the action may ask for a new box, which replaces yesAction while it runs.
    if (auto action = yesAction) action();
    if (isYesClose) hideBox();
}

void MsgBoxUI::face(int32_t type) {
    bind();
    msgType = type;
    if (tipBox1) tipBox1->setActive(type == 1);
    if (tipBox2) tipBox2->setActive(type == 2);
    resrt();
}

MsgBoxUI& MsgBoxUI::newTip() {
    MsgBoxUI& box = current();
    box.face(1);
    return box;
}

MsgBoxUI& MsgBoxUI::newComfirm() {
    MsgBoxUI& box = current();
    box.face(2);
    return box;
}

void MsgBoxUI::resrt() {
    const bool zh = chinese();
    title = zh ? "温馨提示" : "Tips";
    content.clear();
    yesText = zh ? "确定" : "Yes";
    noText = zh ? "取消" : "No";
    yesAction = nullptr;
    isEasyClose = true;
    isYesClose = true;
}

MsgBoxUI& MsgBoxUI::setTitle(const std::string& text) {
    title = text;
    return *this;
}

MsgBoxUI& MsgBoxUI::setContent(const std::string& text) {
    content = text;
    return *this;
}

MsgBoxUI& MsgBoxUI::setYesText(const std::string& text) {
    yesText = text;
    return *this;
}

MsgBoxUI& MsgBoxUI::setNoText(const std::string& text) {
    noText = text;
    return *this;
}

MsgBoxUI& MsgBoxUI::setYesAction(std::function<void()> action) {
    yesAction = std::move(action);
    return *this;
}

void MsgBoxUI::show() {
    if (standIn_) {
        Log::notice("MsgBoxUI (no box on screen): " + content);
        return;
    }
    bind();
    wire();
    if (msgType == 2) {
        setText(tipBox2_titleText, title);
        setText(tipBox2_contentText, content);
        setText(tipBox2_okButton_text, yesText);
        setText(tipBox2_cancelButton_text, noText);
    } else if (msgType == 1) {
        setText(tipBox1_titleText, title);
        setText(tipBox1_contentText, content);
        setText(tipBox1_okButton_text, yesText);
    }
    if (isEasyClose) {
        bgButtonAction = [this] { hideBox(); };
    } else {
        bgButtonAction = nullptr;
    }
    if (openUI) openUI->Show_alpha();
}

void MsgBoxUI::Jqqd() {
    newTip().setContent(chinese() ? "敬请期待" : "Stay tuned").show();
}

void MsgBoxUI::Yebz() {
    newTip().setContent(chinese() ? "余额不足" : "Insufficient balance").show();
}

void MsgBoxUI::AdNotPrepare() {
    newTip().setContent(chinese() ? "广告没有准备好" : "The ad is not ready").show();
}
