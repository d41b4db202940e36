/*
 * Builds the two-page settings panel as a tree of named objects and adds its logic to the root at
 * the end. The helpers place widgets by row number, which rowY turns into an offset from the
 * page's top. The order of the calls in build fixes the child indexes listed in
 * MoreSettingsPanel.h, so a widget inserted in the middle shifts those behind it. Apart from the
 * plus and minus signs, the texts are created empty.
 */
#include "core/panels/MoreSettingsPanelLayout.h"

#include <string>

#include "core/panels/MoreSettingsPanel.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/OpenUI.h"
#include "ui/UiSkin.h"

namespace {
constexpr glm::vec2 kPanelSize{980, 512};
constexpr float kPageW = 455;
constexpr float kRowH = 54;
constexpr float kTop = -12;  // the first row's top inside a page
constexpr float kLabelW = 170;

// Rows step down by 58, the row height plus a gap of 4: row 0 starts at -12, row 1 at -70 and row
// 5 at -302.
float rowY(int row) {
    return kTop - static_cast<float>(row) * (kRowH + 4);
}

void rowLabel(GameObject& page, const std::string& name, int row, float width = kLabelW) {
    auto* l = UiSkin::text(page, name, {0, 1}, {16, rowY(row) - 4}, {width, kRowH - 8}, "", 22, UiSkin::kText)
                  .getComponent<Label>();
    l->align = Label::Align::Left;
    l->wrap = false;
    l->shrinkToFit = true;
}

void small(GameObject& page, const std::string& name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
           float fontSize = 22) {
    GameObject& b = UiSkin::button(page, name, anchor, pos, size, UiSkin::kBlue, "", fontSize);
    b.child(0)->getComponent<Label>()->shrinkToFit = true;
}

// A volume row: − button, a bar with its fill, + button, the value.
void slider(GameObject& page, const std::string& prefix, int row) {
    // From left to right: the minus button from 190 to 236, the bar from 244 to 364, the plus
    // button from 372 to 418.
    const float y = rowY(row) - 6;
    small(page, prefix + "DownButton", {0, 1}, {kLabelW + 20, y}, {46, 46}, 28);
    // The button just made is the page's last child, so its caption must be set before anything
    // else is added to the page.
    page.child(page.childCount() - 1)->child(0)->getComponent<Label>()->text = "-";
    // Set 15 lower than the buttons, the 16-high bar sits midway down their 46.
    GameObject& bar =
        UiSkin::box(page, prefix + "Bar", {0, 1}, {kLabelW + 74, y - 15}, {120, 16}, UiSkin::kInset, 8, false);
    Image& fill = UiSkin::image(UiSkin::stretched(bar, prefix + "Bar_fill"), UiSkin::kGreen, 8, false);
    fill.fillMethod = Image::FillMethod::Horizontal;
    small(page, prefix + "UpButton", {0, 1}, {kLabelW + 202, y}, {46, 46}, 28);
    page.child(page.childCount() - 1)->child(0)->getComponent<Label>()->text = "+";
    auto* v = UiSkin::text(page, prefix + "Value", {0, 1}, {kLabelW + 254, y}, {70, 46}, "", 22, UiSkin::kTextSoft)
                  .getComponent<Label>();
    v->wrap = false;
}

void toggle(GameObject& page, const std::string& name, int row) {
    small(page, name, {1, 1}, {-16, rowY(row) - 6}, {110, 46});
}

// Three choices side by side, right-aligned.
void choices(GameObject& page, const std::string (&names)[3], int row) {
    // The last choice sits at the right margin and the earlier ones step left by 90, a width of 84
    // plus a gap of 6: offsets -196, -106 and -16.
    for (int i = 0; i < 3; ++i)
        small(page, names[i], {1, 1}, {-16 - static_cast<float>(2 - i) * 90, rowY(row) - 6}, {84, 46}, 20);
}
}  // namespace

GameObject& MoreSettingsPanelLayout::build(GameObject& canvas) {
    GameObject& root = canvas.createChild("MoreSettingsPanel");
    UiSkin::panelRoot(root, kPanelSize);
    root.addComponent<CanvasGroup>();
    UiSkin::image(root, UiSkin::kPanel, 24);
    UiSkin::titleBar(root, 72, "");

    // Six rows of 58 plus 16 make 364, so row 5, which ends at -356, keeps 8 clear below it.
    const float pageH = 6 * (kRowH + 4) + 16;
    GameObject& left = UiSkin::box(root, "page", {0, 1}, {20, -86}, {kPageW, pageH}, UiSkin::kInset, 18, false);
    rowLabel(left, "musicVolumeLabel", 0);
    slider(left, "music", 0);
    rowLabel(left, "soundVolumeLabel", 1);
    slider(left, "sound", 1);
    rowLabel(left, "fullscreenLabel", 2);
    toggle(left, "fullscreenButton", 2);
    rowLabel(left, "frameRateLabel", 3);
    choices(left, {"fps60Button", "fps30Button", "fpsSaverButton"}, 3);
    rowLabel(left, "uiScaleLabel", 4);
    choices(left, {"scale100Button", "scale125Button", "scale150Button"}, 4);
    // A row with a single switch has room for a wider label: it ends at 296 and the switch starts
    // at 329.
    rowLabel(left, "hintsLabel", 5, 280);
    toggle(left, "hintsButton", 5);

    GameObject& right =
        UiSkin::box(root, "page2", {1, 1}, {-20, -86}, {kPageW, pageH}, UiSkin::kInset, 18, false);
    rowLabel(right, "menuKeysLabel", 0, 280);
    toggle(right, "menuKeysButton", 0);
    rowLabel(right, "notifyLabel", 1, 280);
    toggle(right, "notifyButton", 1);
    rowLabel(right, "dataLabel", 2, 280);
    small(right, "openFolderButton", {1, 1}, {-16, rowY(2) - 6}, {110, 46});
    auto* path = UiSkin::text(right, "dataPathText", {0, 1}, {16, rowY(3) - 4}, {kPageW - 32, kRowH - 8}, "", 18,
                              UiSkin::kTextSoft)
                     .getComponent<Label>();
    path->align = Label::Align::Left;
    path->wrap = false;
    path->shrinkToFit = true;
    small(right, "exportButton", {0, 1}, {16, rowY(4) - 6}, {204, 46});
    small(right, "importButton", {1, 1}, {-16, rowY(4) - 6}, {204, 46});
    // Narrower than the 280 of the labels above, as it must end (at 266) before the 150-wide quit
    // button starts at 289.
    rowLabel(right, "aboutText", 5, 250);
    GameObject& quit = UiSkin::button(right, "quitButton", {1, 1}, {-16, rowY(5) - 6}, {150, 46}, UiSkin::kRed, "", 22);
    quit.child(0)->getComponent<Label>()->shrinkToFit = true;

    auto* status = UiSkin::text(root, "statusText", {0.5f, 0}, {0, 10}, {kPanelSize.x - 60, 34}, "", 20,
                                UiSkin::kTitleText)
                       .getComponent<Label>();
    status->wrap = false;
    status->shrinkToFit = true;

    root.addComponent<OpenUI>();
    root.addComponent<MoreSettingsPanel>();
    return root;
}
