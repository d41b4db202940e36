#pragma once
#include <functional>
#include <string>
#include <vector>

class KeyValueStore;

// The desktop's keys for the menu: B build, C crew, I bag, S shop, A awards, comma settings, 0 to 5 the
// floors, Tab the whole-ship overview. A key does what a tap on its button does, and only while no panel
// is open, no message box shows and no machine is being placed (what the tap could not reach either).
// Each group of keys can be switched off in the settings store (1 or absent on, 0 off), and all of them
// at once with the master switch; the menu buttons' tooltips name their key while it is on.
class MenuKeys {
  public:
    struct Shortcut {
        const char* key;       // the key's name as Input and the script's `key` give it
        const char* widget;    // the button it presses ("floorButtonN" for the floors)
        const char* storeKey;  // its switch in the settings store
    };
    static constexpr const char* kAllKey = "menuKeys";

    static const std::vector<Shortcut>& table();
    // The key's shortcut, or null.
    static const Shortcut* find(const std::string& key);
    static bool on(const KeyValueStore& store, const Shortcut& s);
    static bool allOn(const KeyValueStore& store);
    static void setAllOn(KeyValueStore& store, bool on);

    // The key that presses the widget, while it is switched on ("" otherwise), as the tooltip shows it.
    static std::string keyFor(const std::string& widget);
    // Runs the key's shortcut; false when it has none, is switched off, or cannot act now.
    static bool press(const std::string& key);

    // What Tab opens: the whole-ship overview sets this when it exists (unset, Tab moves the focus).
    static std::function<void()>& overview();
};
