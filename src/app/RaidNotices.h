#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// What a player away from the window hears of a raid: a notice when raiders board, and one with the
// raid's outcome (repelled, or the raiders withdrew after their time aboard). It watches the raid's state
// as the rules keep it (RandomEventAI's raid flag, the raiders aboard, the count of raids beaten) once a
// frame and changes nothing of it. A notice goes out only while the player is away (the window minimised,
// hidden or without focus) and the notifications setting is on; the texts are the text table's, in the
// current language.
class RaidNotices {
  public:
    struct State {
        bool raid = false;      // a raid under way
        int32_t raiders = 0;    // raiders aboard
        int32_t beaten = 0;     // raids beaten so far
    };
    struct Notice {
        std::string title, body;
    };
    using Sink = std::function<void(const Notice&)>;

    explicit RaidNotices(Sink sink) : sink_(std::move(sink)) {}

    // One frame's look at the raid; `away` as above, `on` the setting (asked only when there is news).
    // Returns the notice it sent, if any.
    std::optional<Notice> observe(const State& now, bool away, const std::function<bool()>& on);
    // The rules' state of this frame (no raid without a world).
    static State current();

  private:
    Sink sink_;
    State last_{};
    bool seen_ = false;
};
