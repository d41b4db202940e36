#pragma once
#include "platform/Component.h"

// One alpha for a subtree of the interface and its two switches. Alphas multiply down the tree; the
// switches are ANDed: a control reacts only when every group above it is interactable, and a widget catches
// touches only when every group above it blocks raycasts. A transparent group still catches touches.
class CanvasGroup : public ComponentBase<CanvasGroup> {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
