/*
 * Creates the message box's object tree and records in PanelSlots which MsgBoxUI field each widget
 * belongs to. Both boxes get their common parts from face(), then their own buttons, then the
 * decoration. The finished slots are handed to the MsgBoxUI component at the end, so every widget
 * has to be registered before that. Texts start empty because MsgBoxUI::show() fills them.
 */
#include "ui/MsgBoxLayout.h"

#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "ui/MsgBoxUI.h"
#include "ui/OpenUI.h"
#include "ui/PanelSlots.h"
#include "ui/UiSkin.h"

namespace {
constexpr glm::vec2 kCentre{0.5f, 0.5f};
// Inner widths derive from this: the title is 580 - 140 = 440 wide, the content 508, the rule 520
// and the glow 536.
constexpr glm::vec2 kBoxSize{580, 340};

using P = MsgBoxUI;

// The fields of what both faces share.
struct FaceFields {
    // Member pointers let face() fill either the tipBox1 or the tipBox2 fields. build()
    // initialises them by position, so the order here must match its braces.
    GameObject* P::*box;
    Label* P::*title;
    Label* P::*content;
    Button* P::*close;
    Label* P::*closeText;
};

// Title, text and the round close button shared by both faces; children 0, 1 and 2 of the box.
GameObject& face(PanelSlots<P>& s, const FaceFields& f, GameObject& root, const std::string& name) {
    GameObject& box = s.slot(UiSkin::box(root, name, kCentre, {0, 0}, kBoxSize, UiSkin::kBox, 22), f.box);
    s.slot(UiSkin::text(box, name + "_titleText", {0.5f, 1}, {0, -12}, {kBoxSize.x - 140, 54}, "", 30,
                        UiSkin::kTitleText),
           f.title)
        .getComponent<Label>()
        ->wrap = false;
    s.slot(UiSkin::text(box, name + "_contentText", kCentre, {0, 16}, {kBoxSize.x - 72, 170}, "", 26,
                        UiSkin::kText),
           f.content);
    GameObject& close = s.slot(
        UiSkin::button(box, name + "_closeButton", {1, 1}, {-12, -12}, {46, 46}, UiSkin::kRed, "×", 32),
        f.close);
    s.slot(*close.child(0), f.closeText);
    // Half of the 46 side, which turns the square into a circle; change both together.
    close.getComponent<Image>()->cornerRadius = 23;
    return box;
}

// A face's button with its caption.
void button(PanelSlots<P>& s, GameObject& box, const std::string& name, float x, Color color,
            Button* P::*field, Label* P::*caption) {
    GameObject& b = s.slot(UiSkin::button(box, name, {0.5f, 0}, {x, 28}, {220, 66}, color, "", 28), field);
    s.slot(*b.child(0), caption);
}

// A thin rule under the title and a glow strip along the top edge; drawn over the box, clear of the text.
void decorate(GameObject& box) {
    UiSkin::box(box, "rule", {0.5f, 1}, {0, -72}, {kBoxSize.x - 60, 2},
                UiSkin::withAlpha(UiSkin::kPanelEdge, 0.6f), 1, false);
    UiSkin::box(box, "glow", {0.5f, 1}, {0, -2}, {kBoxSize.x - 44, 4},
                UiSkin::withAlpha(UiSkin::kPanelEdge, 0.9f), 2, false);
}
}  // namespace

GameObject& MsgBoxLayout::build(GameObject& canvas) {
    GameObject& root = canvas.createChild("MsgBoxUI");
    root.addComponent<RectTransform>().stretch();
    root.addComponent<CanvasGroup>();

    PanelSlots<P> s(root);
    // Created before the boxes, so it lies beneath them and receives the taps that miss them;
    // MsgBoxUI decides whether such a tap closes the box.
    GameObject& bg = UiSkin::stretched(root, "bgButton");
    UiSkin::image(bg, UiSkin::kDim, 0);
    bg.addComponent<UIButton>("bgButton");
    s.slot(bg, &P::bgButton);

    GameObject& tip = face(s,
                           {&P::tipBox1, &P::tipBox1_titleText, &P::tipBox1_contentText,
                            &P::tipBox1_closeButton, &P::tipBox1_closeButton_text},
                           root, "tipBox1");
    button(s, tip, "tipBox1_okButton", 0, UiSkin::kGreen, &P::tipBox1_okButton, &P::tipBox1_okButton_text);
    // Added last so that the title, text and buttons keep their child positions.
    decorate(tip);

    GameObject& confirm = face(s,
                               {&P::tipBox2, &P::tipBox2_titleText, &P::tipBox2_contentText,
                                &P::tipBox2_closeButton, &P::tipBox2_closeButton_text},
                               root, "tipBox2");
    // The centres at -130 and 130 are 260 apart, so two buttons 220 wide leave a gap of 40.
    button(s, confirm, "tipBox2_okButton", -130, UiSkin::kGreen, &P::tipBox2_okButton,
           &P::tipBox2_okButton_text);
    button(s, confirm, "tipBox2_cancelButton", 130, UiSkin::kGrey, &P::tipBox2_cancelButton,
           &P::tipBox2_cancelButton_text);
    decorate(confirm);

    // MsgBoxUI looks up OpenUI on this same object when it binds and cannot fade in or out without
    // it, so it is added first.
    root.addComponent<OpenUI>();
    root.addComponent<MsgBoxUI>(std::move(s));
    return root;
}
