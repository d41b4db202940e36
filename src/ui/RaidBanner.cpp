/*
 * Builds the raid banner once and refreshes it from plain values. build() makes a full-canvas
 * holder that carries the component, with a button box inside holding a title and a detail label,
 * and leaves the box hidden. set() compares what it is given with the values kept from the last
 * call, and only on a difference toggles the box and rewrites the labels. build() must come before
 * set(), which uses the box and label pointers unchecked.
 */
#include "ui/RaidBanner.h"

#include "core/FeelTexts.h"
#include "core/GameController.h"
#include "core/MyI18N.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UiFactory.h"
#include "ui/UiSkin.h"

RaidBanner& RaidBanner::build(GameObject& canvasRoot) {
    GameObject& holder = UiFactory::node(canvasRoot, kName, UiFactory::Place::fill());
    auto& banner = holder.addComponent<RaidBanner>();
    // Under the resource bar and the save notice's line; shown only with no panel open.
    GameObject& box = UiSkin::button(holder, "raidBannerButton", {0.5f, 1}, {0, -118}, {600, 56},
                                     {0.62f, 0.06f, 0.08f, 0.95f}, "", 26, "raidBannerButton_text");
    Label& title = *box.child(0)->getComponent<Label>();
    title.shrinkToFit = true;
    title.color = {1.0f, 0.93f, 0.85f, 1};
    // The caption sits in the upper part, the detail line under it.
    box.child(0)->getComponent<RectTransform>()->stretch(12, 20, 12, 2);
    GameObject& detail = UiSkin::stretched(box, "raidBannerDetail", 12, 2, 12, 30);
    Label& d = UiSkin::label(detail, "", 17, {1.0f, 0.8f, 0.75f, 1});
    d.wrap = false;
    d.shrinkToFit = true;
    // The controller is looked up at tap time and nothing is captured, so the banner may be built
    // before a controller or its floor buttons exist; a tap then does nothing.
    box.getComponent<UIButton>()->button.addListener([] {
        GameController* gc = GameController::instance;
        if (gc && !gc->floorButtonList.empty()) gc->floorButtonList[0]->click();
    });
    banner.box_ = &box;
    banner.title_ = &title;
    banner.detail_ = &d;
    box.setActive(false);
    return banner;
}

void RaidBanner::set(bool raid, int32_t raiders, int32_t knockedOut, bool there) {
    const bool zh = MyI18N::Instance().isChinese();
    // The stored counts start at -1, so a first call with counts of zero or more gets through. The
    // language is compared too, so switching it rewrites a banner already on screen.
    if (raid == raid_ && raiders == raiders_ && knockedOut == knockedOut_ && zh == chinese_ && there == there_) return;
    there_ = there;
    raid_ = raid;
    raiders_ = raiders;
    knockedOut_ = knockedOut;
    chinese_ = zh;
    box_->setActive(raid);
    if (!raid) {
        text_.clear();
        return;
    }
    title_->text = "<b>" + FeelTexts::get("feel_raid_boarding", zh) + "</b>";
    // For 3 raiders, 1 knocked out and another floor in view, the line is the count for 3, a
    // separator, the down text for 1, a separator and the tap hint. With nobody down and floor 0
    // in view it is the count alone.
    std::string detail = FeelTexts::format("feel_raid_count", zh, {std::to_string(raiders)});
    if (knockedOut > 0)
        detail += FeelTexts::get("feel_sep", zh) + FeelTexts::format("feel_raid_down", zh, {std::to_string(knockedOut)});
    if (!there) detail += FeelTexts::get("feel_sep", zh) + FeelTexts::get("feel_raid_tap", zh);
    detail_->text = detail;
    text_ = FeelTexts::get("feel_raid_boarding", zh) + " | " + detail;
}

bool RaidBanner::shown() const {
    return box_ && box_->activeSelf();
}

const std::string& RaidBanner::text() const {
    return text_;
}
