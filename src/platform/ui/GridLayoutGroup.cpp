/*
 * Places the active children that have a RectTransform into equal cells, overwriting their
 * anchors, pivot, size and position on each layout. The column count is settled first, a child's
 * cell follows from its running number, and the row count then sets the object's own height.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

void GridLayoutGroup::layout() {
    GameObject& self = gameObject();
    auto* rt = self.getComponent<RectTransform>();
    if (!rt) return;
    const float width = rt->localSize().x;
    int cols = constraintCount;
    if (cols <= 0) {
        const float step = cellSize.x + spacing.x;
        // N cells need only N - 1 gaps, hence the extra spacing: width 440, padding 8, cells 100
        // and gaps 8 give 432 / 108 = 4.
        cols = step > 0 ? static_cast<int>(std::floor((width - 2 * padding.x + spacing.x) / step)) : 1;
        cols = std::max(1, cols);
    }
    int placed = 0;
    for (int i = 0; i < self.childCount(); ++i) {
        GameObject* ch = self.child(i);
        if (!ch->activeSelf()) continue;
        auto* crt = ch->getComponent<RectTransform>();
        if (!crt) continue;
        const int col = placed % cols, row = placed / cols;
        crt->anchorMin = crt->anchorMax = {0, 1};
        crt->pivot = {0.5f, 0.5f};
        crt->sizeDelta = cellSize;
        crt->anchoredPosition = {padding.x + col * (cellSize.x + spacing.x) + cellSize.x * 0.5f,
                                 -(padding.y + row * (cellSize.y + spacing.y) + cellSize.y * 0.5f)};
        ++placed;
    }
    columns_ = cols;
    // Rounds up: 5 children in 4 columns give 8 / 4 = 2 rows.
    rows_ = (placed + cols - 1) / cols;
    if (fitHeight) {
        const float h =
            rows_ > 0 ? 2 * padding.y + rows_ * cellSize.y + (rows_ - 1) * spacing.y : 2 * padding.y;
        // The anchors' vertical span counts towards the height; sizeDelta makes up the rest.
        const float parentSpan = rt->localSize().y - rt->sizeDelta.y;
        rt->sizeDelta.y = h - parentSpan;
    }
}
