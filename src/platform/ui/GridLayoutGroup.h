#pragma once
#include <glm/vec2.hpp>

#include "platform/Component.h"
#include "platform/Registered.h"

// Lays out the active children of its object as a grid of equal cells, left to right and top to bottom,
// starting at the top-left corner inside the padding. With fitHeight (the content of a vertical scroll
// view) the object's own height grows to hold every row.
class GridLayoutGroup : public ComponentBase<GridLayoutGroup>, public Registered<GridLayoutGroup> {
  public:
    glm::vec2 cellSize{100, 100}, spacing{8, 8};
    int constraintCount = 0;  // columns, 0 = as many as fit the width
    glm::vec2 padding{8, 8};
    bool fitHeight = true;

    void layout();
    // Columns and rows of the last layout.
    int columns() const { return columns_; }
    int rows() const { return rows_; }

  private:
    int columns_ = 0, rows_ = 0;
};
