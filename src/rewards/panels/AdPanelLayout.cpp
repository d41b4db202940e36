/*
 * Lays out the four offer buttons at the right edge and records how each widget reaches AdPanel.
 * One loop pass makes one button, taking its look from kOffers and its fields from the
 * member-pointer tables, all by the same index. AdPanel treats entry k of each of its lists as the
 * same button, so every pass must add exactly one entry to each list.
 */
#include "rewards/panels/AdPanelLayout.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "rewards/panels/AdPanel.h"
#include "ui/PanelSlots.h"
#include "ui/UiSkin.h"

namespace {
constexpr glm::vec2 kButton{108, 108};

struct Offer {
    const char* glyph;
    Color color;
    Color glyphColor;
};
// The order follows the handlers in AdPanel::onWire: gold, diamonds, the smaller item offer, the
// larger one.
constexpr Offer kOffers[4] = {
    {"$", {0.55f, 0.36f, 0.05f, 1}, UiSkin::kGold},
    {"♦", {0.08f, 0.32f, 0.62f, 1}, UiSkin::kDiamond},
    {"▣", {0.40f, 0.18f, 0.55f, 1}, {0.95f, 0.80f, 1.0f, 1}},
    {"▣", {0.55f, 0.16f, 0.35f, 1}, {1.0f, 0.78f, 0.88f, 1}},
};
}  // namespace

GameObject& AdPanelLayout::build(GameObject& canvas) {
    GameObject& root = canvas.createChild("AdPanel");
    root.addComponent<RectTransform>().stretch();
    root.addComponent<CanvasGroup>();
    using P = AdPanel;
    PanelSlots<P> s(root);
    Button* P::*buttons[] = {&P::bgImage1, &P::bgImage2, &P::bgImage3, &P::bgImage4};
    Image* P::*fills[] = {&P::bgImage1_foreImage, &P::bgImage2_foreImage, &P::bgImage3_foreImage,
                          &P::bgImage4_foreImage};
    for (int i = 0; i < 4; ++i) {
        const std::string name = "bgImage" + std::to_string(i + 1);
        const Offer& o = kOffers[i];
        // The same place as AdPanel::pos0. The centre lies 90 past the right edge and the half
        // width is 54, so the button starts 36 outside the screen.
        GameObject& b = UiSkin::box(root, name, {1, 0.5f}, {90, -90}, kButton, o.color, 24, true);
        // A centred pivot makes the punch swell evenly on all sides.
        b.getComponent<RectTransform>()->pivot = {0.5f, 0.5f};
        b.addComponent<UIButton>(name);
        Button* P::*button = buttons[i];
        // Sets the named field and appends the same pointer to the list, so bgImage1 and btns[0]
        // agree.
        s.slot<Button>(b, [button](P& p, Button* w) { p.btns.push_back(p.*button = w); });
        s.slot<RectTransform>(b, [](P& p, RectTransform* w) { p.rects_.push_back(w); });
        s.slot<GameObject>(b, [](P& p, GameObject* w) { p.objects_.push_back(w); });
        // The fill drains from the right as the offer's time runs out.
        GameObject& fill = UiSkin::node(b, name + "_foreImage", {0.5f, 0}, {0, 8}, {kButton.x - 20, 8});
        Image* P::*fillField = fills[i];
        s.slot<Image>(fill, [fillField](P& p, Image* w) { p.foreImages.push_back(p.*fillField = w); });
        auto& img = UiSkin::image(fill, {1.0f, 0.9f, 0.4f, 1}, 4, false);
        // Horizontal filling lets AdPanel shrink the strip through fillAmount alone, without
        // resizing it.
        img.fillMethod = Image::FillMethod::Horizontal;
        GameObject& icon = UiSkin::text(b, name + "_icon", {0.5f, 1}, {0, -6}, {kButton.x - 16, 58}, o.glyph,
                                        50, o.glyphColor);
        icon.getComponent<Label>()->wrap = false;
        GameObject& cap =
            UiSkin::text(b, name + "_text", {0.5f, 0}, {0, 18}, {kButton.x - 10, 28}, "", 22, UiSkin::kText);
        cap.getComponent<Label>()->wrap = false;
        s.slot<Label>(cap, [](P& p, Label* w) { p.captions.push_back(w); });
        UiSkin::box(b, "adTag", {1, 1}, {4, 6}, {38, 22}, UiSkin::kRed, 8, false);
        // The tag is the fourth child made, after fill, icon and caption, hence index 3; a widget
        // added before it would shift this.
        UiSkin::label(*b.child(3), "AD", 15, UiSkin::kText).wrap = false;
    }
    root.addComponent<AdPanel>(std::move(s));
    return root;
}
