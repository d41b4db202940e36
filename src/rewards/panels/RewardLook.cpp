/*
 * Assembles two small decorations from the skin's boxes, texts and images, and returns the outer
 * object so that the caller can place or change it further.
 */
#include "rewards/panels/RewardLook.h"

#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/UiSkin.h"

GameObject& RewardLook::diamondIcon(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                                    float size) {
    // Every measure is a fraction of the size, so the icon keeps its proportions: at size 100 the
    // facet is 62 by 50, raised by 8, and the shine is 20 by 12.
    GameObject& icon = UiSkin::box(parent, name, anchor, pos, {size, size}, UiSkin::kDiamondDeep, size * 0.22f, false);
    UiSkin::box(icon, "facet", {0.5f, 0.5f}, {0, size * 0.08f}, {size * 0.62f, size * 0.5f}, UiSkin::kDiamond,
                size * 0.16f, false);
    UiSkin::box(icon, "shine", {0, 1}, {size * 0.24f, -size * 0.2f}, {size * 0.2f, size * 0.12f},
                UiSkin::withAlpha(UiSkin::kText, 0.85f), size * 0.06f, false);
    return icon;
}

GameObject& RewardLook::vipBadge(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                                 const std::string& caption) {
    GameObject& badge = UiSkin::text(parent, name, anchor, pos, {150, 40}, caption, 22, {0.2f, 0.1f, 0.0f, 1});
    // The image goes on the label's own object, and a radius of 20, half the height, rounds the
    // ends fully.
    UiSkin::image(badge, UiSkin::kVip, 20, false);
    badge.getComponent<Label>()->wrap = false;
    return badge;
}
