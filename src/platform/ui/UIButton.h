#pragma once
#include <string>
#include <utility>

#include "platform/Button.h"
#include "platform/Color.h"
#include "platform/Component.h"

// A tappable widget. It owns the logical button (listeners, shown, interactable, image colour); the canvas
// routes taps to it and draws its looks. A hidden button (button.visible false) is neither drawn nor hit,
// and neither is anything under it.
class UIButton : public ComponentBase<UIButton> {
  public:
    UIButton() = default;
    explicit UIButton(std::string name) : button(std::move(name)) {}

    Button button;
    bool hovered = false, pressed = false;

    enum class Look { Normal, Hover, Pressed, Disabled };
    // The look the button shows now; `groupsInteractable` is the AND of the groups above it.
    Look look(bool groupsInteractable) const;
    // `base` (the image colour, already tinted by button.imageColor) as the look shows it: lighter on
    // hover, darker when pressed, greyed and faded when disabled.
    static Color apply(Look look, Color base);
};
