#include "ui/MsgBoxUI.h"

#include "core/GameTexts.h"
#include "core/MyI18N.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "ui/OpenUI.h"

namespace {
void setText(Label* label, const std::string& text) {
    if (label) label->text = text;
}

bool chinese() {
    return MyI18N::Instance().isChinese();
}
}  // namespace

// The stand-in is not the box in the world: it must not take over `instance`.
MsgBoxUI::MsgBoxUI(StandIn) : standIn_(true) {
    if (instance == this) instance = nullptr;
}

MsgBoxUI& MsgBoxUI::current() {
    if (instance) return *instance;
    // Built on first need and then reused. The real box is looked for on every call, so it takes
    // over as soon as it exists.
    static MsgBoxUI standIn{StandIn{}};
    return standIn;
}

void MsgBoxUI::awake() {
    // The box hides itself at once, so its first frame waits for its first show: wire it now.
    wire();
    if (_rectTransform) _rectTransform->stretch();
    gameObject().setActive(false);
}

void MsgBoxUI::onBind() {
    GameObject& root = gameObject();
    openUI = root.getComponent<OpenUI>();
    _rectTransform = root.getComponent<RectTransform>();
    if (!openUI) Log::error("MsgBoxUI: the panel has no show-and-hide behaviour");
}

void MsgBoxUI::start() {
    wire();
}

void MsgBoxUI::onWire() {
    bgButton->addListener([this] {
        if (auto action = bgButtonAction) action();
    });
    tipBox1_closeButton->addListener([this] { hideBox(); });
    tipBox1_okButton->addListener([this] { confirm(); });
    tipBox2_closeButton->addListener([this] { hideBox(); });
    tipBox2_okButton->addListener([this] { confirm(); });
    tipBox2_cancelButton->addListener([this] { hideBox(); });
}

// Closing this way never runs yesAction, which stays stored until the next reset or setter
// replaces it.
void MsgBoxUI::hideBox() {
    if (openUI) openUI->Hide_alpha();
}

void MsgBoxUI::confirm() {
    // A copy: the action may ask for a new box, which replaces yesAction while it runs. That new box is
    // what the player must see next, so the close that belonged to the old one is dropped.
    const unsigned before = shows_;
    if (auto action = yesAction) action();
    // If shows_ was 4 and the action shows another box, it is now 5 and the box stays open.
    // isYesClose is read after the action, so the action can still change it.
    if (isYesClose && shows_ == before) hideBox();
}

// Both boxes are set each time, so the face of the last request never stays visible beside the new
// one. The reset discards that request's texts and action.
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
    title = GameTexts::get("msgbox_title", zh);
    content.clear();
    yesText = GameTexts::get("msgbox_yes", zh);
    noText = GameTexts::get("msgbox_no", zh);
    yesAction = nullptr;
    // These switches have no setters: callers change the fields after newTip() or newComfirm(),
    // which reset them. isEasyClose must be set before show(), which reads it; isYesClose counts
    // only once the player confirms.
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
    // Only the content is logged; the title and button texts are dropped, and yesAction is not
    // run.
    if (standIn_) {
        Log::notice("MsgBoxUI (no box on screen): " + content);
        return;
    }
    // Both return at once when already done; otherwise they make widgets and listeners ready
    // before the labels are filled.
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
        // Chosen anew on every show, so a box that ignores background taps does not pass that on
        // to the next one.
        bgButtonAction = [this] { hideBox(); };
    } else {
        bgButtonAction = nullptr;
    }
    // Tells confirm() that a new request has arrived while a yes action was running.
    ++shows_;
    if (!openUI) return;
    // A request while the last box still fades out is shown, not lost with the fade.
    openUI->finishHide();
    openUI->Show_alpha();
}

void MsgBoxUI::Jqqd() {
    // newTip() clears the content, so the text has to be set after it and before show().
    newTip().setContent(GameTexts::get("tip_jqqd", chinese())).show();
}

void MsgBoxUI::Yebz() {
    newTip().setContent(GameTexts::get("tip_yebz_box", chinese())).show();
}

void MsgBoxUI::AdNotPrepare() {
    newTip().setContent(GameTexts::get("tip_ad_not_ready", chinese())).show();
}
