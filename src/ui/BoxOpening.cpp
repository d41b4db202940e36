/*
 * Builds a picture of a supply box once and replays it as an animation driven by age_. build
 * leaves the scene hidden, play sets the colours, resets the age and shows it, and update goes
 * through the shake, the lid's flight and the fade before hiding it again. The component sits on
 * the holder and only the child scene is switched off, so the holder stays active between runs.
 */
#include "ui/BoxOpening.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Trace.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "ui/UiSkin.h"

namespace {
constexpr Color kWood{0.62f, 0.38f, 0.16f, 1};
constexpr Color kWoodLid{0.74f, 0.47f, 0.2f, 1};
constexpr Color kPurple{0.45f, 0.24f, 0.78f, 1};
constexpr Color kPurpleLid{0.58f, 0.34f, 0.92f, 1};
constexpr float kLidY = 62;
}  // namespace

BoxOpening& BoxOpening::build(GameObject& canvasRoot) {
    GameObject& holder = UiFactory::node(canvasRoot, kName, UiFactory::Place::fill());
    auto& self = holder.addComponent<BoxOpening>();
    GameObject& root = UiSkin::stretched(holder, "scene");
    auto& group = root.addComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    group.interactable = false;
    // The dim over the room the list stands in.
    UiSkin::box(root, "dim", {0.5f, 0.5f}, {0, UiSkin::kRoomLift}, UiSkin::kRoom, {0.02f, 0.03f, 0.08f, 0.9f}, 16, false)
        .getComponent<RectTransform>()
        ->pivot = {0.5f, 0.5f};
    // Flash, body and lid are children of this node, so moving it shakes them together.
    GameObject& box = UiSkin::node(root, "box", {0.5f, 0.5f}, {0, UiSkin::kRoomLift}, {180, 140});
    box.getComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    GameObject& flash = UiSkin::box(box, "flash", {0.5f, 0.5f}, {0, 40}, {220, 220}, {1.0f, 0.95f, 0.7f, 0.8f}, 110, false);
    flash.getComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    flash.addComponent<CanvasGroup>().alpha = 0;
    GameObject& body = UiSkin::box(box, "body", {0.5f, 0.5f}, {0, -14}, {160, 104}, kWood, 10, false);
    body.getComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    UiSkin::box(body, "band", {0.5f, 0.5f}, {0, 0}, {26, 104}, UiSkin::kGold, 3, false)
        .getComponent<RectTransform>()
        ->pivot = {0.5f, 0.5f};
    // update computes the same rest height, 62 - 14 - 52 = -4; change both together or the lid
    // jumps on the first frame.
    GameObject& lid = UiSkin::box(box, "lid", {0.5f, 0.5f}, {0, kLidY - 14 - 52}, {176, 34}, kWoodLid, 8, false);
    lid.getComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    UiSkin::box(lid, "band", {0.5f, 0.5f}, {0, 0}, {28, 34}, UiSkin::kGoldDeep, 3, false)
        .getComponent<RectTransform>()
        ->pivot = {0.5f, 0.5f};
    lid.addComponent<CanvasGroup>();
    self.root_ = &root;
    self.group_ = &group;
    self.box_ = box.getComponent<RectTransform>();
    self.lid_ = lid.getComponent<RectTransform>();
    self.flash_ = flash.getComponent<RectTransform>();
    self.lidGroup_ = lid.getComponent<CanvasGroup>();
    self.flashGroup_ = flash.getComponent<CanvasGroup>();
    self.body_ = &body;
    self.lidObj_ = &lid;
    root.setActive(false);
    return self;
}

void BoxOpening::play(bool advanced) {
    // Set on each run, since the previous one may have shown the other kind of box. The gold bands
    // keep their colours.
    body_->getComponent<Image>()->color = advanced ? kPurple : kWood;
    lidObj_->getComponent<Image>()->color = advanced ? kPurpleLid : kWoodLid;
    playing_ = true;
    // A call during a run starts it over from the shake.
    age_ = 0;
    root_->setActive(true);
    if (Trace::on()) Trace::emit("boxOpening", {{"advanced", advanced}});
    // Poses the box at once. The last run left the scene at alpha 0 and the lid displaced, and
    // that would otherwise remain until the next update.
    update();
}

void BoxOpening::update() {
    if (!playing_) return;
    // Unscaled time keeps the animation running when the game's time scale is 0.
    age_ += Time::unscaledDeltaTime();
    const float lidRest = kLidY - 14 - 52;
    if (age_ < kShakeSeconds) {
        // Shakes harder as it is about to burst.
        const float k = age_ / kShakeSeconds;
        // The sideways swing grows from 4 to 12 units; halfway through the shake it is 8.
        box_->anchoredPosition = {std::sin(age_ * 70.0f) * (4 + 8 * k), UiSkin::kRoomLift};
        // The absolute value makes the lid hop upwards only, never below its rest height.
        lid_->anchoredPosition = {0, lidRest + std::abs(std::sin(age_ * 45.0f)) * 5 * k};
        lidGroup_->alpha = 1;
        flashGroup_->alpha = 0;
        group_->alpha = 1;
    } else if (age_ < kShakeSeconds + kOpenSeconds) {
        // At age 0.375 t is 0.5: the lid is 15 right and 60 up at half alpha, and the flash has
        // scale 0.8 and alpha 0.85.
        const float t = (age_ - kShakeSeconds) / kOpenSeconds;
        box_->anchoredPosition = {0, UiSkin::kRoomLift};
        lid_->anchoredPosition = {30 * t, lidRest + 120 * t};
        lidGroup_->alpha = 1 - t;
        flash_->scale = 0.4f + 0.8f * t;
        flashGroup_->alpha = 1 - 0.3f * t;
    } else {
        // Clamped so that a long frame cannot push the alpha below 0. The group covers the whole
        // scene, so whatever is left of the flash fades with it.
        const float t = std::min(1.0f, (age_ - kShakeSeconds - kOpenSeconds) / kFadeSeconds);
        group_->alpha = 1 - t;
        if (t >= 1) {
            playing_ = false;
            root_->setActive(false);
        }
    }
}
