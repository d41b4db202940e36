#pragma once
#include <string>

#include "platform/Color.h"
#include "platform/Component.h"

// A filled rectangle or a named picture in a widget's rectangle.
class Image : public ComponentBase<Image> {
  public:
    Color color;
    std::string
        sprite;  // a named picture ("" = plain rectangle); pictures of machines/crew/items are named png keys
    enum class FillMethod { None, Horizontal, Vertical, Radial360 } fillMethod = FillMethod::None;
    float fillAmount = 1.0f;  // Horizontal fills from the left, Vertical from the bottom, Radial360 clockwise
                              // from the top (plain rectangles; a picture shows whole)
    bool raycastTarget = true;
    float cornerRadius = 0;  // rounded look for panels and buttons, reference px
};
