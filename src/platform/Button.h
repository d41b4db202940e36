#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Color.h"

// A tappable button: shown or hidden, an image colour, and click listeners called in the order added.
// The window's widget tree draws it; headless runs and tests press it through click().
class Button {
  public:
    explicit Button(std::string name = "") : name(std::move(name)) {}

    std::string name;
    bool visible = true;
    bool interactable = true;
    // Drawn as disabled while still taking taps: the action cannot run now, and the tap says why.
    bool dimmed = false;
    Color imageColor;

    void addListener(std::function<void()> l) { listeners_.push_back(std::move(l)); }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }
    // Calls every listener if the button is shown and interactable; false when nothing reacted.
    bool click() {
        if (!visible || !interactable) return false;
        auto copy = listeners_;
        for (auto& l : copy) l();
        return !copy.empty();
    }

  private:
    std::vector<std::function<void()>> listeners_;
};
