#pragma once
#include <glm/vec2.hpp>

class GameObject;

// Builds one item cell "BagItemUI" under `parent`: the cell's own button over its background, the item's
// picture, the count in the picture's corner and the item's name below it, with the BagItemUI logic.
// The inventory copies the cell for each record of the bag; reward lists use it for one kind of item and
// its count. The parts stretch with the cell, so a grid may give it another size than kCellSize.
//
// The cell's children, in order: 0 bgImage (the background the selection colours), 1 rawImage (the
// picture), 2 countText, 3 itemNameText.
class BagItemUILayout {
  public:
    static constexpr glm::vec2 kCellSize{124, 150};

    static GameObject& build(GameObject& parent);
};
