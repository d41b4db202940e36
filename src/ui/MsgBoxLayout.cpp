/*
 * Assembles the message box from a background button and two faces that share the same title, text
 * and close button. Creation order matters throughout, because MsgBoxUI::bind() finds each widget
 * by its child index. The behaviours are added last, when the whole tree is in place.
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
#include "ui/UiSkin.h"

namespace {
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kBoxSize{580, 340};

// Title, text and the round close button shared by both faces; children 0, 1 and 2 of the box.
GameObject& face(GameObject& root, const std::string& name) {
    // The face name prefixes its widgets' names, giving "tipBox1_titleText" and the like, the
    // names that bind() passes along with the indices.
    GameObject& box = UiSkin::box(root, name, kCentre, {0, 0}, kBoxSize, UiSkin::kBox, 22);
    UiSkin::text(box, name + "_titleText", {0.5f, 1}, {0, -12}, {kBoxSize.x - 140, 54}, "", 30,
                 UiSkin::kTitleText)
        .getComponent<Label>()
        ->wrap = false;
    UiSkin::text(box, name + "_contentText", kCentre, {0, 16}, {kBoxSize.x - 72, 170}, "", 26, UiSkin::kText);
    GameObject& close =
        UiSkin::button(box, name + "_closeButton", {1, 1}, {-12, -12}, {46, 46}, UiSkin::kRed, "×", 32);
    // Half of the 46 unit side, which makes the square button a circle.
    close.getComponent<Image>()->cornerRadius = 23;
    return box;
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

    GameObject& bg = UiSkin::stretched(root, "bgButton");
    UiSkin::image(bg, UiSkin::kDim, 0);
    bg.addComponent<UIButton>("bgButton");

    GameObject& tip = face(root, "tipBox1");
    UiSkin::button(tip, "tipBox1_okButton", {0.5f, 0}, {0, 28}, {220, 66}, UiSkin::kGreen, "", 28);
    // Decorated only after the buttons are in: the rule and glow would otherwise take index 3,
    // where the confirm button is expected.
    decorate(tip);

    GameObject& confirm = face(root, "tipBox2");
    // The two buttons stand 260 apart and are 220 wide, which leaves a gap of 40.
    UiSkin::button(confirm, "tipBox2_okButton", {0.5f, 0}, {-130, 28}, {220, 66}, UiSkin::kGreen, "", 28);
    UiSkin::button(confirm, "tipBox2_cancelButton", {0.5f, 0}, {130, 28}, {220, 66}, UiSkin::kGrey, "", 28);
    decorate(confirm);

    // Added before MsgBoxUI, which looks for OpenUI on this same object.
    root.addComponent<OpenUI>();
    root.addComponent<MsgBoxUI>();
    return root;
}
