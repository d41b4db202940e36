#include "crew_ui/panels/HeroPanelLayout.h"

#include <string>

#include "crew_ui/panels/HeroItemLayout.h"
#include "crew_ui/panels/HeroPanel.h"
#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "ui/OpenUI.h"
#include "ui/UiSkin.h"

namespace {
constexpr glm::vec2 kPanelSize{1120, 620};
constexpr float kListW = HeroItemLayout::kRowSize.x + 24;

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
    GameObject& root = canvas.createChild("HeroPanel");
    root.addComponent<RectTransform>().sizeDelta = kPanelSize;
    root.addComponent<CanvasGroup>();
    UiSkin::image(root, UiSkin::kPanel, 24);
    UiSkin::titleBar(root, 72, "");

    UiFactory::Place list = UiFactory::Place::at({0, 1}, {24, -90}, {kListW, kPanelSize.y - 114});
    UiFactory::ScrollGrid grid =
        UiFactory::scrollGrid(root, "scrollView", list, HeroItemLayout::kRowSize, 1, UiSkin::kInset, {8, 10});
    grid.view.getComponent<Image>()->cornerRadius = 16;

    // The details of the selected member.
    const float x0 = 24 + kListW + 24;
    const float w = kPanelSize.x - x0 - 24;
    GameObject& detail = UiSkin::stretched(root, "detail", x0, 0, 24, 0);
    UiSkin::box(detail, "bgImage_image", {0, 1}, {0, -94}, {180, 180}, {1, 1, 1, 1}, 16, false);
    textIn(detail, "nameText", {200, -96}, {w - 200, 48}, 34, UiSkin::kText);
    textIn(detail, "lvText", {200, -148}, {w - 200, 40}, 28, UiSkin::kTitleText);
    textIn(detail, "expText", {200, -192}, {w - 200, 36}, 24, UiSkin::kTextSoft);
    GameObject& status =
        UiSkin::box(detail, "statusBox", {0, 1}, {200, -234}, {150, 40}, UiSkin::kGreen, 20, false);
    status.setName("image_statueText");
    Label& s = UiSkin::label(status, "", 24, UiSkin::kText);
    s.wrap = false;
    Label& desc = textIn(detail, "descLabel", {0, -290}, {w, 96}, 22, UiSkin::kTextSoft);
    desc.wrap = true;
    desc.valign = Label::VAlign::Top;
    const float colW = (w - 16) / 2;
    for (int i = 0; i < 2; ++i) {
        Label& l = textIn(detail, i == 0 ? "attrLeftLabel" : "attrRightLabel", {i * (colW + 16), -392},
                          {colW, 130}, 23, UiSkin::kText);
        l.valign = Label::VAlign::Top;
    }
    UiSkin::button(detail, "useButton", {0, 0}, {0, 20}, {colW, 62}, UiSkin::kBlue, "", 28);
    UiSkin::button(detail, "zhuanButton转职", {0, 0}, {colW + 16, 20}, {colW, 62}, UiSkin::kGrey, "", 28);

    root.addComponent<OpenUI>();
    root.addComponent<HeroPanel>();
    return root;
}
