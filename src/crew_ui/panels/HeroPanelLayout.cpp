/*
 * Builds the roster's object tree and records in the slots which object fills which HeroPanel
 * field. The list on the left takes a fixed width and the details get the rest, so their sizes are
 * worked out from the panel's width. Captions and values start empty and are written by
 * HeroPanel::renderAuto.
 */
#include "crew_ui/panels/HeroPanelLayout.h"

#include <string>

#include "crew_ui/panels/HeroItemLayout.h"
#include "crew_ui/panels/HeroPanel.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "ui/OpenUI.h"
#include "ui/PanelSlots.h"
#include "ui/UiSkin.h"

namespace {
constexpr glm::vec2 kPanelSize = UiSkin::kRoom;
// 290 for a row plus 24 to spare gives a list 314 wide.
constexpr float kListW = HeroItemLayout::kRowSize.x + 24;

// Makes a left-aligned, single-line text placed from the parent's top left corner, so a lower line
// has a more negative y. A caller that wants several lines turns wrap back on, as descLabel does.
Label& textIn(GameObject& parent, const std::string& name, glm::vec2 pos, glm::vec2 size, float fontSize,
              Color color) {
    GameObject& obj = UiSkin::text(parent, name, {0, 1}, pos, size, "", fontSize, color);
    Label& l = *obj.getComponent<Label>();
    l.align = Label::Align::Left;
    l.wrap = false;
    return l;
}
}  // namespace

GameObject& HeroPanelLayout::build(GameObject& canvas) {
    GameObject& root = UiSkin::panel(canvas, "HeroPanel", kPanelSize);
    using P = HeroPanel;
    PanelSlots<P> s(root);
    GameObject& up = UiSkin::titleBar(root, 64, "");
    s.slot(*up.child(0), &P::up_title);

    // The list starts 76 down, 12 more than the 64 given to the title bar, and its height leaves
    // 20 free at the bottom: 76 + 20 = 96.
    UiFactory::Place list = UiFactory::Place::at({0, 1}, {20, -76}, {kListW, kPanelSize.y - 96});
    UiFactory::ScrollGrid grid =
        UiFactory::scrollGrid(root, "scrollView", list, HeroItemLayout::kRowSize, 1, UiSkin::kInset, {8, 8});
    grid.view.getComponent<Image>()->cornerRadius = 16;
    s.expect<ScrollRect>(grid.view);
    s.expect<GridLayoutGroup>(grid.content);
    s.slot(grid.content, &P::content);

    // The details of the selected member.
    const float x0 = 20 + kListW + 20;
    // x0 is 20 + 314 + 20 = 354, so w is the panel's width less 374.
    const float w = kPanelSize.x - x0 - 20;
    GameObject& detail = UiSkin::stretched(root, "detail", x0, 0, 20, 0);
    s.slot(UiSkin::box(detail, "bgImage_image", {0, 1}, {0, -80}, {150, 150}, {1, 1, 1, 1}, 16, false),
           &P::bgImage_image);
    s.slot(textIn(detail, "nameText", {170, -78}, {w - 170, 44}, 32, UiSkin::kText).gameObject(),
           &P::nameText);
    s.slot(textIn(detail, "lvText", {170, -124}, {w - 170, 36}, 26, UiSkin::kTitleText).gameObject(),
           &P::lvText);
    s.slot(textIn(detail, "expText", {170, -162}, {w - 170, 32}, 22, UiSkin::kTextSoft).gameObject(),
           &P::expText);
    GameObject& status =
        UiSkin::box(detail, "statusBox", {0, 1}, {170, -198}, {150, 36}, UiSkin::kGreen, 20, false);
    status.setName("image_statueText");
    s.slot(status, &P::image_statueText);
    Label& st = UiSkin::label(status, "", 22, UiSkin::kText);
    st.wrap = false;
    Label& desc = textIn(detail, "descLabel", {0, -240}, {w, 74}, 20, UiSkin::kTextSoft);
    s.slot(desc.gameObject(), &P::descLabel);
    desc.wrap = true;
    desc.valign = Label::VAlign::Top;
    // Two columns with 16 between them; the buttons below use the same width and offset, so they
    // line up under the stats.
    const float colW = (w - 16) / 2;
    for (int i = 0; i < 2; ++i) {
        Label& l = textIn(detail, i == 0 ? "attrLeftLabel" : "attrRightLabel", {i * (colW + 16), -318},
                          {colW, 112}, 21, UiSkin::kText);
        s.slot(l.gameObject(), i == 0 ? &P::attrLeftLabel : &P::attrRightLabel);
        l.valign = Label::VAlign::Top;
    }
    GameObject& use =
        s.slot(UiSkin::button(detail, "useButton", {0, 0}, {0, 20}, {colW, 56}, UiSkin::kBlue, "", 26),
               &P::useButton);
    s.slot(*use.child(0), &P::useButton_text);
    GameObject& zhuan = s.slot(
        UiSkin::button(detail, "zhuanButton转职", {0, 0}, {colW + 16, 20}, {colW, 56}, UiSkin::kGrey, "", 26),
        &P::zhuanButton转职);
    s.slot(*zhuan.child(0), &P::zhuanButton转职_text);

    root.addComponent<OpenUI>();
    // HeroPanel::awake looks up OpenUI on this object, so OpenUI goes on first.
    root.addComponent<HeroPanel>(std::move(s));
    return root;
}
