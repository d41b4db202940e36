/*
 * Creates the panel's title bar and an empty three-column scroll grid, sized from the row
 * dimensions, and hands the slots to BuildPanel, which adds the rows itself.
 */
#include "machines/panels/BuildPanelLayout.h"

#include "machines/panels/BuildItemLayout.h"
#include "machines/panels/BuildPanel.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "ui/OpenUI.h"
#include "ui/PanelSlots.h"
#include "ui/UiSkin.h"

namespace {
constexpr float kTitle = 56;
// Four gaps per axis go into the panel size: 3 * 316 + 4 * 6 + 24 = 996 wide and 56 + 3 * 136 + 4
// * 6 + 24 = 512 high.
constexpr float kGap = 6;
// Three columns of rows, three rows in view.
constexpr glm::vec2 kPanelSize{3 * BuildItemLayout::kWidth + 4 * kGap + 24,
                               kTitle + 3 * BuildItemLayout::kHeight + 4 * kGap + 24};
}  // namespace

GameObject& BuildPanelLayout::build(GameObject& canvas) {
    GameObject& root = UiSkin::panel(canvas, "BuildPanel", kPanelSize);
    PanelSlots<BuildPanel> s(root);
    GameObject& up = UiSkin::titleBar(root, kTitle, "");
    s.slot(*up.child(0), &BuildPanel::up_title);
    s.slot(*up.child(1), &BuildPanel::up_closeButton, "up_closeButton");

    const float top = kTitle + 8;
    UiFactory::ScrollGrid sg = UiFactory::scrollGrid(
        root, "scroll", UiFactory::Place::fill(12, 12, 12, top),
        {BuildItemLayout::kWidth, BuildItemLayout::kHeight}, 3, UiSkin::kInset, {kGap, kGap});
    sg.content.setName("content");
    s.slot(sg.view, &BuildPanel::scroll);
    s.slot(sg.content, &BuildPanel::content);

    // BuildPanel looks for OpenUI on its own object when it binds, so this component is added
    // first.
    root.addComponent<OpenUI>();
    root.addComponent<BuildPanel>(std::move(s));
    return root;
}
