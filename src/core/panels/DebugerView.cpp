/*
 * Measures the frame rate on every update and rewrites the overlay text about once a second,
 * together with a count of active objects. Both clocks are the unscaled ones, so the game's time
 * scale does not distort the figures.
 */
#include "core/panels/DebugerView.h"

#include <cstdio>
#include <functional>

#include "core/GameTexts.h"
#include "core/MyI18N.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIButton.h"

namespace {
// Walks the object tree from the roots. An inactive object ends its branch, so active children
// below it are not counted.
int activeObjects(const World& w) {
    int n = 0;
    const std::function<void(const GameObject&)> count = [&](const GameObject& o) {
        if (!o.activeSelf()) return;
        ++n;
        for (int i = 0; i < o.childCount(); ++i) count(*o.child(i));
    };
    for (int i = 0; i < w.rootCount(); ++i) count(*w.root(i));
    return n;
}
}  // namespace

void DebugerView::awake() {
    wire();
}

void DebugerView::onWire() {
    showButton->addListener([this] { showMe(); });
}

void DebugerView::start() {
    // Without the debug tools the overlay is not part of the game at all.
    if (!present) gameObject().setActive(false);
}

void DebugerView::showMe() {
    // Only the opacity changes; the object stays active and update() keeps measuring while it is
    // faded out.
    canvasGroup->alpha = isOpen ? 0.0f : 1.0f;
    isOpen = !isOpen;
}

std::string DebugerView::format(float fps, int objects, bool chinese) {
    // Seven significant digits at most and no trailing zeros, as a float prints by default.
    char number[32];
    // For example, 60 prints as "60" and 59.94 as "59.94".
    std::snprintf(number, sizeof number, "%.7g", static_cast<double>(fps));
    return std::string("debug \nfps:") + number + "\ndps:\n" + GameTexts::get("debug_objects", chinese) +
           std::to_string(objects) + "\n";
}

void DebugerView::update() {
    const float frame = Time::unscaledDeltaTime();
    // A frame of zero length keeps the previous rate and avoids a division by zero.
    if (frame > 0) fps = 1.0f / frame;
    const float now = static_cast<float>(Time::realtimeSinceStartup());
    // Also limits the cost, since counting visits the whole active tree.
    if (now - lastTime > 1.0f) {
        lastTime = now;
        const World* w = gameObject().world();
        text->text = format(fps, w ? activeObjects(*w) : 0, MyI18N::Instance().isChinese());
    }
}
