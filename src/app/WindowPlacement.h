#pragma once
#include <optional>

class KeyValueStore;

// Where the window opens and how big: remembered in the settings store of the data directory (never in
// the save record) when the window closes, and brought back on the next run. A remembered size that
// does not fit the display it opens on gives way to a sensible default.
struct WindowPlacement {
    static constexpr int kDefaultW = 1280, kDefaultH = 720;
    static constexpr int kMinW = 960, kMinH = 540;
    static constexpr const char* kX = "window.x";
    static constexpr const char* kY = "window.y";
    static constexpr const char* kW = "window.width";
    static constexpr const char* kH = "window.height";
    static constexpr const char* kFullscreen = "window.fullscreen";

    struct Rect {
        int x = 0, y = 0, w = 0, h = 0;
    };

    int w = kDefaultW, h = kDefaultH;
    std::optional<int> x, y;  // none: centred
    bool fullscreen = false;

    // What the store remembers, or the defaults.
    static WindowPlacement load(const KeyValueStore& store);
    void save(KeyValueStore& store) const;

    // This placement made to fit a display's usable area: a size larger than the area (or smaller than
    // the minimum) becomes the default size, shrunk to the area if need be; a position that would leave
    // the title bar off the area is dropped, so the window opens centred.
    WindowPlacement fitted(const Rect& usable) const;
    // The least size the window may be made on that area: kMinW × kMinH, or the area where it is smaller
    // (a 800×600 screen), so the window always fits its screen. Only w and h are set.
    static Rect minimumFor(const Rect& usable);
};
