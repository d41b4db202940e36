/*
 * Builds the achievement screen: a title bar, a one-column scroll grid below it and a detached
 * sample row that the panel copies later. The widgets are recorded in the slots first, because the
 * panel component takes the filled slots when it is added at the end. The grid is still empty when
 * the root is returned.
 */
#include "rewards/panels/AchiPanelLayout.h"

#include <memory>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "rewards/panels/AchiItemLayout.h"
#include "rewards/panels/AchiPanel.h"
#include "ui/OpenUI.h"
#include "ui/PanelSlots.h"
#include "ui/UiSkin.h"

namespace {
constexpr glm::vec2 kPanelSize = UiSkin::kRoom;
// Must match the 944 x 80 root made by AchiItemLayout, since the grid sizes its cells by it.
constexpr glm::vec2 kRow{944, 80};
}  // namespace

GameObject& AchiPanelLayout::build(GameObject& canvas) {
    GameObject& root = UiSkin::panel(canvas, "AchiPanel", kPanelSize);

    using P = AchiPanel;
    PanelSlots<P> s(root);
    GameObject& up = UiSkin::titleBar(root, 64, "");
    s.slot(*up.child(0), &P::up_title);
    s.slot(*up.child(1), &P::up_closeButton, "up_closeButton");
    GameObject& scroll =
        s.slot(UiSkin::node(root, "scrollView", {0.5f, 1}, {0, -76}, {kPanelSize.x - 40, kPanelSize.y - 96}),
               &P::scrollView);
    UiFactory::ScrollGrid sg = UiFactory::scrollGrid(scroll, "scrollView_viewport", UiFactory::Place::fill(),
                                                     kRow, 1, UiSkin::kInset, {8, 8});
    s.slot(sg.view, &P::scrollView_viewport);
    s.slot(sg.content, &P::content);

    // The row template lives outside the world; the panel copies it for each definition.
    std::shared_ptr<GameObject> holder = World::makeDetached("AchiItemTemplate");
    GameObject& row = AchiItemLayout::build(*holder);

    // Added before AchiPanel, whose onBind looks OpenUI up on this same object.
    root.addComponent<OpenUI>();
    // The row is a child of holder, so the panel's plain row pointer stays valid only while it
    // keeps holder.
    root.addComponent<AchiPanel>(std::move(s)).setItemTemplate(holder, row);
    return root;
}
