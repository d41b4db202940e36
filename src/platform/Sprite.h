#pragma once
#include <glm/vec2.hpp>

#include "platform/Color.h"
#include "platform/Component.h"

// A flat coloured rectangle in the world (the bars above a hero), centred on its object. It is drawn while
// its object is active; the renderer reads the size and colour.
class Sprite : public ComponentBase<Sprite> {
  public:
    // The first component of the size; bars show their value as their width.
    float width() const { return size.x; }
    void setWidth(float w) { size.x = w; }
    // Drawn: enabled and its object active in the hierarchy.
    bool visible() const;

    glm::vec2 size{1.0f, 0.2f};  // world units
    Color color;
};
