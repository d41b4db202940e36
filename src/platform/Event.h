#pragma once
#include <functional>
#include <vector>

// A change notification: listeners are called in the order they were added.
template <typename... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;
    void add(Listener l) { listeners_.push_back(std::move(l)); }
    void clear() { listeners_.clear(); }
    bool hasListeners() const { return !listeners_.empty(); }
    std::size_t size() const { return listeners_.size(); }
    void invoke(Args... args) const {
        // A copy, so a listener that adds another does not disturb this round.
        auto copy = listeners_;
        for (auto& l : copy) l(args...);
    }

  private:
    std::vector<Listener> listeners_;
};
