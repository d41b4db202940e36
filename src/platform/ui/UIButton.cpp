/*
 * Picks a button's look from its flags and the groups' switch, then maps a base colour to that
 * look, changing no state.
 */
#include "platform/ui/UIButton.h"

#include <algorithm>

UIButton::Look UIButton::look(bool groupsInteractable) const {
    if (!button.interactable || !groupsInteractable) return Look::Disabled;
    // Dimmed ignores hover: it looks disabled until pressed.
    if (button.dimmed) return pressed ? Look::Pressed : Look::Disabled;
    if (pressed) return Look::Pressed;
    if (hovered) return Look::Hover;
    return Look::Normal;
}

Color UIButton::apply(Look look, Color c) {
    switch (look) {
        case Look::Normal:
            return c;
        case Look::Hover: {
            // A fifth of the way to white.
            const float k = 0.2f;
            return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
        }
        case Look::Pressed:
            return {c.r * 0.75f, c.g * 0.75f, c.b * 0.75f, c.a};
        case Look::Disabled: {
            // Weighted brightness squeezed into 0.15 to 0.75: black gives 0.15, white 1 * 0.6 +
            // 0.15 = 0.75.
            const float grey = std::clamp(0.3f * c.r + 0.59f * c.g + 0.11f * c.b, 0.0f, 1.0f) * 0.6f + 0.15f;
            return {grey, grey, grey, c.a * 0.8f};
        }
    }
    return c;
}
