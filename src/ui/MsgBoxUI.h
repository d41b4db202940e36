#pragma once
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "ui/BoundPanel.h"

class Button;
class GameObject;
class Label;
class OpenUI;
class RectTransform;

// The one message box. Two faces: the tip box (title, text, a confirm button) and the confirm box (title,
// text, yes and no). Callers reset it to a face with the default texts, change what they need through the
// chained setters and show it:
//   MsgBoxUI::newComfirm().setContent(text).setYesAction(sell).show();
// Only one box exists, so a new request replaces the texts and the action of the one before, and is shown
// even while that one still fades out.
//
// The panel's children, in order: 0 the background button over the whole screen; 1 the tip box (title,
// text, close button, confirm button, each button with its caption as child 0); 2 the confirm box (title,
// text, close, yes and no buttons).
class MsgBoxUI : public ComponentBase<MsgBoxUI>,
                 public SingleInstance<MsgBoxUI>,
                 public BoundPanel<MsgBoxUI> {
  public:
    using BoundPanel::BoundPanel;

    Button* bgButton = nullptr;
    GameObject* tipBox1 = nullptr;
    Label* tipBox1_titleText = nullptr;
    Label* tipBox1_contentText = nullptr;
    Button* tipBox1_closeButton = nullptr;
    Label* tipBox1_closeButton_text = nullptr;
    Button* tipBox1_okButton = nullptr;
    Label* tipBox1_okButton_text = nullptr;
    GameObject* tipBox2 = nullptr;
    Label* tipBox2_titleText = nullptr;
    Label* tipBox2_contentText = nullptr;
    Button* tipBox2_closeButton = nullptr;
    Label* tipBox2_closeButton_text = nullptr;
    Button* tipBox2_okButton = nullptr;
    Label* tipBox2_okButton_text = nullptr;
    Button* tipBox2_cancelButton = nullptr;
    Label* tipBox2_cancelButton_text = nullptr;

    OpenUI* openUI = nullptr;
    RectTransform* _rectTransform = nullptr;
    int32_t msgType = 1;  // 1 tip box, 2 confirm box
    std::string title, content, yesText, noText;
    std::function<void()> yesAction;
    std::function<void()> bgButtonAction;
    bool isEasyClose = true;
    bool isYesClose = true;

    MsgBoxUI() = default;

    void awake() override;
    void start() override;

    // The box set to one face with the default texts. Without a box in the world (a headless tool, a test
    // of game rules) they hand out a stand-in whose show() only logs the text.
    static MsgBoxUI& newTip();
    static MsgBoxUI& newComfirm();

    // Default texts in the current language, no action, both closing switches on.
    void resrt();
    MsgBoxUI& setTitle(const std::string& text);
    MsgBoxUI& setContent(const std::string& text);
    MsgBoxUI& setYesText(const std::string& text);
    MsgBoxUI& setNoText(const std::string& text);
    MsgBoxUI& setYesAction(std::function<void()> action);
    // Fills the face in use and fades the box in at the screen centre.
    void show();

    // Canned tips: coming soon, insufficient balance, the advert is not ready.
    static void Jqqd();
    static void Yebz();
    static void AdNotPrepare();

  private:
    void onBind() override;
    void onWire() override;
    struct StandIn {};
    explicit MsgBoxUI(StandIn);
    static MsgBoxUI& current();
    void face(int32_t type);
    void hideBox();
    void confirm();

    // How many times the box was shown: a yes action that shows it again keeps it open.
    unsigned shows_ = 0;
    bool standIn_ = false;
};
