#pragma once
#include <string>

#include "platform/Color.h"
#include "platform/Component.h"

// Text in a widget's rectangle. With richText the text may carry <color=...>, <b> and <size=N> tags
// (see RichText); the colour given here is the colour outside every tag.
class Label : public ComponentBase<Label> {
  public:
    std::string text;
    Color color;
    float fontSize = 24;  // reference px
    enum class Align { Left, Center, Right } align = Align::Center;
    enum class VAlign { Top, Middle, Bottom } valign = VAlign::Middle;
    bool richText = true;
    bool raycastTarget = false;
    bool wrap = true;  // break lines at the rectangle's width
    // A single line wider than the rectangle is drawn smaller until it fits (counters and the like).
    bool shrinkToFit = false;
};
