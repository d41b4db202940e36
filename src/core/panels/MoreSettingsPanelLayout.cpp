/*
 * Builds the page's object tree: a title bar, two inset pages of six rows each and a status line,
 * all under one root. The helpers place labels, sliders and buttons by row number, so both pages
 * share one grid. An object the panel must reach goes into a PanelSlots list together with the
 * MoreSettingsPanel field it belongs to. The panel component does not exist until the last step,
 * when the finished list is moved into it, so slots have to be recorded before that. Children are
 * created in the order the panel's header lists them.
 */
#include "core/panels/MoreSettingsPanelLayout.h"

#include <functional>
#include <string>

#include "core/panels/MoreSettingsPanel.h"
#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/OpenUI.h"
#include "ui/PanelSlots.h"
#include "ui/UiSkin.h"

namespace {
constexpr glm::vec2 kPanelSize{980, 512};
// Two pages with 20 units of margin fit the 980 width: the left one ends at 475, the right one
// starts at 505, which leaves a gap of 30.
constexpr float kPageW = 455;
constexpr float kRowH = 54;
constexpr float kTop = -12;  // the first row's top inside a page
constexpr float kLabelW = 170;

// Offsets run downwards from the page's top edge, so they are negative, and rows are 58 apart: row
// 0 is at -12, row 5 at -12 - 5 * 58 = -302.
float rowY(int row) {
    return kTop - static_cast<float>(row) * (kRowH + 4);
}

// The default width suits rows with wide controls. Rows with a single 110-wide button can pass
// 280: the label then ends at 296 and the button starts at 455 - 16 - 110 = 329.
GameObject& rowLabel(GameObject& page, const std::string& name, int row, float width = kLabelW) {
    GameObject& obj =
        UiSkin::text(page, name, {0, 1}, {16, rowY(row) - 4}, {width, kRowH - 8}, "", 22, UiSkin::kText);
    auto* l = obj.getComponent<Label>();
    l->align = Label::Align::Left;
    // A caption stays on one line and gets smaller when it is too long, so a longer translation
    // cannot spill into the next row.
    l->wrap = false;
    l->shrinkToFit = true;
    return obj;
}

// The blue button behind the steppers, switches, choices and file actions. Its caption is child 0,
// which callers rely on when they slot or set the text.
GameObject& small(GameObject& page, const std::string& name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                  float fontSize = 22) {
    GameObject& b = UiSkin::button(page, name, anchor, pos, size, UiSkin::kBlue, "", fontSize);
    b.child(0)->getComponent<Label>()->shrinkToFit = true;
    return b;
}

// A volume row: − button, a bar with its fill, + button, the value.
void slider(PanelSlots<MoreSettingsPanel>& s, GameObject& page, const std::string& prefix, int row,
            Button* MoreSettingsPanel::*down, Image* MoreSettingsPanel::*fill, Button* MoreSettingsPanel::*up,
            Label* MoreSettingsPanel::*value) {
    const float y = rowY(row) - 6;
    GameObject& minus =
        s.slot(small(page, prefix + "DownButton", {0, 1}, {kLabelW + 6, y}, {46, 46}, 28), down);
    minus.child(0)->getComponent<Label>()->text = "-";
    // The bar is 16 high beside 46-high buttons, so it sits (46 - 16) / 2 = 15 lower to be centred
    // on them. Across the row the parts start at 176, 230, 328 and 378, and the value ends at 443,
    // inside the 455-wide page.
    GameObject& bar =
        UiSkin::box(page, prefix + "Bar", {0, 1}, {kLabelW + 60, y - 15}, {90, 16}, UiSkin::kInset, 8, false);
    GameObject& fillObj = s.slot(UiSkin::stretched(bar, prefix + "Bar_fill"), fill);
    Image& fillImage = UiSkin::image(fillObj, UiSkin::kGreen, 8, false);
    // Horizontal filling lets the green image cover just a part of the bar's width; the panel
    // reaches it through the slotted fill field.
    fillImage.fillMethod = Image::FillMethod::Horizontal;
    GameObject& plus = s.slot(small(page, prefix + "UpButton", {0, 1}, {kLabelW + 158, y}, {46, 46}, 28), up);
    plus.child(0)->getComponent<Label>()->text = "+";
    GameObject& v = s.slot(
        UiSkin::text(page, prefix + "Value", {0, 1}, {kLabelW + 208, y}, {65, 46}, "", 22, UiSkin::kTextSoft),
        value);
    v.getComponent<Label>()->wrap = false;
}

GameObject& toggle(GameObject& page, const std::string& name, int row) {
    return small(page, name, {1, 1}, {-16, rowY(row) - 6}, {110, 46});
}

// One of three choices side by side, right-aligned.
GameObject& choice(GameObject& page, const std::string& name, int row, int i) {
    // Counts back from the right edge in steps of 90, an 84-wide button and a gap of 6: choice 0
    // is at -196, choice 1 at -106, choice 2 at -16.
    return small(page, name, {1, 1}, {-16 - static_cast<float>(2 - i) * 90, rowY(row) - 6}, {84, 46}, 20);
}
}  // namespace

GameObject& MoreSettingsPanelLayout::build(GameObject& canvas) {
    GameObject& root = canvas.createChild("MoreSettingsPanel");
    UiSkin::panelRoot(root, kPanelSize);
    root.addComponent<CanvasGroup>();
    UiSkin::image(root, UiSkin::kPanel, 24);
    using P = MoreSettingsPanel;
    PanelSlots<P> s(root);
    GameObject& up = UiSkin::titleBar(root, 72, "");
    s.slot(*up.child(0), &P::up_title);
    s.slot(*up.child(1), &P::up_closeButton, "up_closeButton");
    // A switch or a choice: its button, and the picture and caption the panel paints, kept as one Look.
    auto look = [&s](GameObject& b, Button* P::*button, std::function<P::Look&(P&)> at) {
        // One assignment fills both the panel's named button field and the Look. The closures copy
        // their captures because they need a panel to work on, and by the time there is one this
        // call's parameters are gone.
        s.slot<Button>(b, [button, at](P& p, Button* w) { p.*button = at(p).button = w; });
        s.slot<Image>(b, [at](P& p, Image* w) { at(p).image = w; });
        s.slot<Label>(*b.child(0), [at](P& p, Label* w) { at(p).caption = w; });
    };

    // Six rows of 58 and 16 of padding make 364. The pages start 86 below the top, so they end at
    // 450 of 512 and leave 62 for the status line.
    const float pageH = 6 * (kRowH + 4) + 16;
    GameObject& left = UiSkin::box(root, "page", {0, 1}, {20, -86}, {kPageW, pageH}, UiSkin::kInset, 18, false);
    s.slot(rowLabel(left, "musicVolumeLabel", 0), &P::musicVolumeLabel);
    slider(s, left, "music", 0, &P::musicDownButton, &P::musicBar_fill, &P::musicUpButton, &P::musicValue);
    s.slot(rowLabel(left, "soundVolumeLabel", 1), &P::soundVolumeLabel);
    slider(s, left, "sound", 1, &P::soundDownButton, &P::soundBar_fill, &P::soundUpButton, &P::soundValue);
    s.slot(rowLabel(left, "fullscreenLabel", 2), &P::fullscreenLabel);
    look(toggle(left, "fullscreenButton", 2), &P::fullscreenButton,
         [](P& p) -> P::Look& { return p.fullscreen_; });
    s.slot(rowLabel(left, "frameRateLabel", 3), &P::frameRateLabel);
    // Names and fields are paired by index, and the same index picks the Look in fps_, so a
    // reordering must change both arrays and whatever reads fps_ by position.
    const char* fps[3] = {"fps60Button", "fps30Button", "fpsSaverButton"};
    Button* P::*fpsFields[3] = {&P::fps60Button, &P::fps30Button, &P::fpsSaverButton};
    for (int i = 0; i < 3; ++i)
        look(choice(left, fps[i], 3, i), fpsFields[i], [i](P& p) -> P::Look& { return p.fps_[i]; });
    s.slot(rowLabel(left, "uiScaleLabel", 4), &P::uiScaleLabel);
    const char* scales[3] = {"scale100Button", "scale125Button", "scale150Button"};
    Button* P::*scaleFields[3] = {&P::scale100Button, &P::scale125Button, &P::scale150Button};
    // The index is captured by value, since the closure is used after the loop has ended.
    for (int i = 0; i < 3; ++i)
        look(choice(left, scales[i], 4, i), scaleFields[i], [i](P& p) -> P::Look& { return p.scale_[i]; });
    s.slot(rowLabel(left, "hintsLabel", 5, 280), &P::hintsLabel);
    look(toggle(left, "hintsButton", 5), &P::hintsButton, [](P& p) -> P::Look& { return p.hints_; });

    GameObject& right =
        UiSkin::box(root, "page2", {1, 1}, {-20, -86}, {kPageW, pageH}, UiSkin::kInset, 18, false);
    s.slot(rowLabel(right, "menuKeysLabel", 0, 280), &P::menuKeysLabel);
    look(toggle(right, "menuKeysButton", 0), &P::menuKeysButton,
         [](P& p) -> P::Look& { return p.menuKeys_; });
    s.slot(rowLabel(right, "notifyLabel", 1, 280), &P::notifyLabel);
    look(toggle(right, "notifyButton", 1), &P::notifyButton, [](P& p) -> P::Look& { return p.notify_; });
    s.slot(rowLabel(right, "dataLabel", 2, 280), &P::dataLabel);
    GameObject& folder =
        s.slot(small(right, "openFolderButton", {1, 1}, {-16, rowY(2) - 6}, {110, 46}), &P::openFolderButton);
    // The caption gets a slot of its own here, as this button does something instead of showing a
    // state and so has no Look to hold it.
    s.slot(*folder.child(0), &P::openFolderButton_text);
    GameObject& pathObj = s.slot(UiSkin::text(right, "dataPathText", {0, 1}, {16, rowY(3) - 4},
                                              {kPageW - 32, kRowH - 8}, "", 18, UiSkin::kTextSoft),
                                 &P::dataPathText);
    auto* path = pathObj.getComponent<Label>();
    path->align = Label::Align::Left;
    path->wrap = false;
    // A path can be much longer than the 423 units available, so it shrinks on one line.
    path->shrinkToFit = true;
    // Export and import share row 4 from opposite edges: 16 + 204 ends at 220, and the other
    // starts at 455 - 16 - 204 = 235.
    GameObject& exp =
        s.slot(small(right, "exportButton", {0, 1}, {16, rowY(4) - 6}, {204, 46}), &P::exportButton);
    s.slot(*exp.child(0), &P::exportButton_text);
    GameObject& imp =
        s.slot(small(right, "importButton", {1, 1}, {-16, rowY(4) - 6}, {204, 46}), &P::importButton);
    s.slot(*imp.child(0), &P::importButton_text);
    // Narrower than the other labels of this page because Quit is 150 wide and starts at 289: 16 +
    // 250 ends at 266, while a width of 280 would reach 296 and run under the button.
    s.slot(rowLabel(right, "aboutText", 5, 250), &P::aboutText);
    // Made directly instead of through small(), which paints blue; the shrinking caption therefore
    // has to be switched on separately below.
    GameObject& quit = s.slot(
        UiSkin::button(right, "quitButton", {1, 1}, {-16, rowY(5) - 6}, {150, 46}, UiSkin::kRed, "", 22),
        &P::quitButton);
    s.slot(*quit.child(0), &P::quitButton_text);
    quit.child(0)->getComponent<Label>()->shrinkToFit = true;

    // Anchored to the bottom edge of the root, it takes up 10 to 44, below both pages.
    GameObject& statusObj = s.slot(UiSkin::text(root, "statusText", {0.5f, 0}, {0, 10},
                                                {kPanelSize.x - 60, 34}, "", 20, UiSkin::kTitleText),
                                   &P::statusText);
    auto* status = statusObj.getComponent<Label>();
    status->wrap = false;
    status->shrinkToFit = true;

    root.addComponent<OpenUI>();
    // Moving the list out ends its use: neither s nor look, which holds a reference to it, may be
    // called after this.
    root.addComponent<MoreSettingsPanel>(std::move(s));
    return root;
}
