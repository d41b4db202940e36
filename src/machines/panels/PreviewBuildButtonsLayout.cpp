/*
 * Places two round-ended buttons at the sides of a small root object and connects each button, its
 * image and its caption to PreviewBuildButtons through member pointers, so one helper serves both.
 * The image is a child of the button and the caption a child of the image. The component receives
 * the filled slots last, after the OpenUI it looks up on the same object.
 */
#include "machines/panels/PreviewBuildButtonsLayout.h"

#include <string>

#include "machines/panels/PreviewBuildButtons.h"
#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "ui/OpenUI.h"
#include "ui/PanelSlots.h"
#include "ui/UiSkin.h"

namespace {
// Two buttons of 120 leave 24 between them in the width of 264.
constexpr glm::vec2 kSize{264, 64};
constexpr glm::vec2 kButton{120, 56};

// A round button with an inner disc, its image, carrying the caption.
void roundButton(PanelSlots<PreviewBuildButtons>& s, GameObject& root, const std::string& name,
                 glm::vec2 anchor, Color color, Button* PreviewBuildButtons::*button,
                 Image* PreviewBuildButtons::*image, Label* PreviewBuildButtons::*caption) {
    GameObject& b = UiSkin::box(root, name, anchor, {0, 0}, kButton, color, kButton.y * 0.5f);
    b.addComponent<UIButton>(name);
    GameObject& img = UiSkin::stretched(b, name + "_image", 4, 4, 4, 4);
    // The inset of 4 on each side makes the image 112 by 48, so the radius 28 - 4 = 24 is again
    // half its height and the rim keeps an even width.
    UiSkin::image(img, UiSkin::darker(color, 0.8f), kButton.y * 0.5f - 4, false);
    GameObject& cap = UiSkin::stretched(img, name + "_text", 4, 2, 4, 2);
    Label& l = UiSkin::label(cap, "", 24, UiSkin::kText);
    l.wrap = false;
    s.slot(b, button);
    s.slot(img, image);
    s.slot(cap, caption);
}
}  // namespace

GameObject& PreviewBuildButtonsLayout::build(GameObject& canvas) {
    GameObject& root = canvas.createChild("PreviewBuildButtons");
    auto& rt = root.addComponent<RectTransform>();
    rt.sizeDelta = kSize;
    // The point given to the panel is the middle of its top edge.
    rt.pivot = {0.5f, 1.0f};
    root.addComponent<CanvasGroup>();
    using P = PreviewBuildButtons;
    PanelSlots<P> s(root);
    roundButton(s, root, "ok", {0, 0.5f}, UiSkin::kGreen, &P::ok, &P::ok_image, &P::ok_text);
    roundButton(s, root, "no", {1, 0.5f}, UiSkin::kRed, &P::no, &P::no_image, &P::no_text);
    root.addComponent<OpenUI>().isInOpenStack = false;
    root.addComponent<PreviewBuildButtons>(std::move(s));
    return root;
}
