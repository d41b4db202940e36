#pragma once
#include <string>
#include <utility>

#include "platform/Color.h"
#include "platform/Component.h"

// A line of text shown at its object (floating texts above heroes, labels in panels). The text may carry
// rich-text colour tags, which the renderer interprets; it reads the colour and size too.
class TextLabel : public ComponentBase<TextLabel> {
  public:
    void setText(std::string t) { text = std::move(t); }
    // Drawn: enabled and its object active in the hierarchy.
    bool visible() const;

    std::string text;
    Color color;
    float fontSize = 1.0f;  // world units (or interface units for a panel's label)
};
