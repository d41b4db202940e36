#pragma once
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/SingleInstance.h"

class GameObject;
class Label;

// The banner of a raid under way, near the top of the screen: "Raiders boarding 0F", how many raiders are
// aboard and how many crew members they knocked out. A tap on it goes to floor 0, as the 0F button does.
// Shown and filled by the game's feedback wiring (GameFeel) from the raid's state; a look only.
class RaidBanner : public ComponentBase<RaidBanner>, public SingleInstance<RaidBanner> {
  public:
    static constexpr const char* kName = "RaidBanner";

    static RaidBanner& build(GameObject& canvasRoot);

    // Shows the banner for `raiders` aboard and `knockedOut` crew down; hides it when `raid` is false.
    // `there`: floor 0 is in view already, so the banner does not ask for the tap.
    void set(bool raid, int32_t raiders, int32_t knockedOut, bool there = false);
    bool shown() const;
    const std::string& text() const;

  private:
    GameObject* box_ = nullptr;
    Label* title_ = nullptr;
    Label* detail_ = nullptr;
    bool raid_ = false;
    int32_t raiders_ = -1, knockedOut_ = -1;
    bool there_ = false;
    bool chinese_ = false;
    std::string text_;
};
