/*
 * Builds the settings panel's objects and ties them to SetttingUI's fields through a PanelSlots
 * list. Each switch carries two stacked pictures, and the panel later shows or hides the upper one
 * to display its state. One object may fill several slots, such as a button and its image, with
 * the field's type telling which part is wanted. The logic component is added last and takes over
 * the completed list.
 */
#include "core/panels/SetttingUILayout.h"

#include <string>

#include "core/GameTexts.h"
#include "core/panels/SetttingUI.h"
#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "ui/OpenUI.h"
#include "ui/PanelSlots.h"
#include "ui/UiSkin.h"

namespace {
constexpr glm::vec2 kPanelSize{640, 460};
constexpr glm::vec2 kSwitchSize{132, 54};
// Leaves a margin of 5 around the knob in the 54-high pill: 5 + 44 + 5.
constexpr float kKnob = 44;

// A switch: a pill whose colour the panel sets, the "closed" picture (knob on the left, "OFF") as child 0
// and the "open" picture (a green pill, knob on the right, "ON") over it as child 1.
GameObject& toggle(GameObject& page, const std::string& name, float y) {
    GameObject& sw =
        UiSkin::box(page, name, {1, 1}, {-40, y}, kSwitchSize, UiSkin::kGrey, kSwitchSize.y * 0.5f);
    sw.addComponent<UIButton>(name);

    GameObject& closed = UiSkin::stretched(sw, name + "_close");
    UiSkin::box(closed, "knob", {0, 0.5f}, {5, 0}, {kKnob, kKnob}, {0.86f, 0.89f, 0.95f, 1}, kKnob * 0.5f,
                false);
    UiSkin::text(closed, "state", {1, 0.5f}, {-12, 0}, {64, 40}, "OFF", 20, UiSkin::kTextSoft);

    GameObject& open = UiSkin::stretched(sw, name + "_open");
    UiSkin::image(open, {0.18f, 0.72f, 0.45f, 1}, kSwitchSize.y * 0.5f, false);
    UiSkin::box(open, "knob", {1, 0.5f}, {-5, 0}, {kKnob, kKnob}, {1, 1, 1, 1}, kKnob * 0.5f, false);
    UiSkin::text(open, "state", {0, 0.5f}, {14, 0}, {56, 40}, "ON", 20, UiSkin::kText);
    return sw;
}

// The label is 58 high and the switch 54, so build() puts the switch 2 lower to line up their
// centres: -20 - 29 and -22 - 27 are both -49.
GameObject& rowLabel(GameObject& page, const std::string& name, float y) {
    GameObject& obj = UiSkin::text(page, name, {0, 1}, {40, y}, {280, 58}, "", 30, UiSkin::kText);
    auto* l = obj.getComponent<Label>();
    l->align = Label::Align::Left;
    l->wrap = false;
    return obj;
}
}  // namespace

GameObject& SetttingUILayout::build(GameObject& canvas) {
    GameObject& root = canvas.createChild("SetttingUI");
    auto& rt = root.addComponent<RectTransform>();
    rt.sizeDelta = kPanelSize;
    root.addComponent<CanvasGroup>();
    UiSkin::image(root, UiSkin::kPanel, 24);

    PanelSlots<SetttingUI> s(root);
    GameObject& up = UiSkin::titleBar(root, 72, "");
    s.slot(*up.child(0), &SetttingUI::up_title);
    s.slot(*up.child(1), &SetttingUI::up_closeButton, "up_closeButton");

    // The page spans 92 to 292 from the top of the 460-high panel, which leaves 168 below it for
    // the language caption and buttons.
    GameObject& page = s.slot(
        UiSkin::box(root, "panel1", {0.5f, 1}, {0, -92}, {kPanelSize.x - 60, 200}, UiSkin::kInset, 18, false),
        &SetttingUI::panel1);
    s.slot(rowLabel(page, "panel1_musicLabel", -20), &SetttingUI::panel1_musicLabel);
    GameObject& music = s.slot(toggle(page, "panel1_musicButton", -22), &SetttingUI::panel1_musicButton);
    // The same object as the button slot above, taken for its image this time, which paintSwitch()
    // colours.
    s.slot(music, &SetttingUI::musicImage_);
    s.slot(*music.child(0), &SetttingUI::panel1_musicButton_close);
    s.slot(*music.child(1), &SetttingUI::panel1_musicButton_open);
    s.slot(rowLabel(page, "panel1_audioLabel", -120), &SetttingUI::panel1_audioLabel);
    GameObject& audio = s.slot(toggle(page, "panel1_audioButton", -122), &SetttingUI::panel1_audioButton);
    s.slot(audio, &SetttingUI::audioImage_);
    s.slot(*audio.child(0), &SetttingUI::panel1_audioButton_close);
    s.slot(*audio.child(1), &SetttingUI::panel1_audioButton_open);
    // Lies halfway down the 200-high page, between the music row and the sound row.
    UiSkin::box(page, "divider", {0.5f, 1}, {0, -100}, {kPanelSize.x - 120, 2},
                UiSkin::withAlpha(UiSkin::kPanelEdge, 0.35f), 1, false);

    // This caption has no slot, so its text is fixed when the panel is built and render() does not
    // change it with the language.
    UiSkin::text(root, "langLabel", {0.5f, 0}, {0, 106}, {kPanelSize.x - 80, 40},
                 GameTexts::get("setting_lang", true), 24, UiSkin::kTextSoft);
    // With centres at -130 and 130 and a width of 230, the two buttons leave a gap of 30 between
    // them.
    GameObject& cn = s.slot(UiSkin::button(root, "langButtonCn", {0.5f, 0}, {-130, 28}, {230, 64},
                                           UiSkin::kBlue, GameTexts::get("setting_lang_cn", true), 28),
                            &SetttingUI::langButtonCn);
    s.slot(cn, &SetttingUI::cnImage_);
    GameObject& en = s.slot(
        UiSkin::button(root, "langButtonEn", {0.5f, 0}, {130, 28}, {230, 64}, UiSkin::kBlue, "English", 28),
        &SetttingUI::langButtonEn);
    s.slot(en, &SetttingUI::enImage_);

    // Must be on the same object as the panel, because onWire() looks for it there; without it
    // open() would show nothing.
    root.addComponent<OpenUI>();
    root.addComponent<SetttingUI>(std::move(s));
    return root;
}
