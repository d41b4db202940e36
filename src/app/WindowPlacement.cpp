/*
 * Carries the window's size, position and fullscreen state to and from the settings store, and
 * adjusts them to a display. load() takes the stored values as they are, so fitted() has to run
 * before they are used. A position counts only when both coordinates are present.
 */
#include "app/WindowPlacement.h"

#include <algorithm>

#include "platform/KeyValueStore.h"

WindowPlacement WindowPlacement::load(const KeyValueStore& store) {
    WindowPlacement p;
    p.w = store.getInt(kW, kDefaultW);
    p.h = store.getInt(kH, kDefaultH);
    if (store.hasKey(kX) && store.hasKey(kY)) {
        p.x = store.getInt(kX, 0);
        p.y = store.getInt(kY, 0);
    }
    p.fullscreen = store.getInt(kFullscreen, 0) == 1;
    return p;
}

void WindowPlacement::save(KeyValueStore& store) const {
    store.setInt(kW, w);
    store.setInt(kH, h);
    // Without a position, the coordinates already in the store stay untouched.
    if (x && y) {
        store.setInt(kX, *x);
        store.setInt(kY, *y);
    }
    store.setInt(kFullscreen, fullscreen ? 1 : 0);
}

WindowPlacement WindowPlacement::fitted(const Rect& usable) const {
    WindowPlacement p = *this;
    // An empty area means the display's size is unknown, so nothing is judged against it.
    if (usable.w <= 0 || usable.h <= 0) return p;
    if (p.w > usable.w || p.h > usable.h || p.w < kMinW || p.h < kMinH) {
        // The default's shape, as large as fits.
        const float k = std::min(
            {1.0f, static_cast<float>(usable.w) / kDefaultW, static_cast<float>(usable.h) / kDefaultH});
        p.w = static_cast<int>(kDefaultW * k);
        p.h = static_cast<int>(kDefaultH * k);
        p.x.reset();
        p.y.reset();
    }
    if (p.x && p.y) {
        // The title bar must be reachable: the top edge inside the area, most of the width too.
        const bool topInside = *p.y >= usable.y && *p.y < usable.y + usable.h - 40;
        // Tests the window's midpoint: at width 1280 on an area from 0 to 1920, x may run from
        // -640 to 1280.
        const bool acrossInside = *p.x + p.w / 2 >= usable.x && *p.x + p.w / 2 <= usable.x + usable.w;
        if (!topInside || !acrossInside) {
            p.x.reset();
            p.y.reset();
        }
    }
    return p;
}

WindowPlacement::Rect WindowPlacement::minimumFor(const Rect& usable) {
    Rect r;
    r.w = usable.w > 0 ? std::min(kMinW, usable.w) : kMinW;
    r.h = usable.h > 0 ? std::min(kMinH, usable.h) : kMinH;
    return r;
}
