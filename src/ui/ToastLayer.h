#pragma once
#include <array>
#include <deque>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/SingleInstance.h"

class GameObject;
class Image;
class Label;
class RectTransform;

// Result toasts: short cards in the strip along the top of the screen that slide in, stand a moment and
// fade, in the order their news came. At most kShown stand at once; the rest wait their turn (a long queue
// shortens each card's stay, and nothing is dropped; the same news again replaces the one waiting or on
// screen, so five upgrades in a row end on the last level). The layer lives above the panels and never takes a tap: its
// group blocks no raycasts. Each card, as it comes on screen, writes one `toast` trace line with its kind,
// key and text. Fed by the game's feedback wiring (GameFeel), never by panels.
class ToastLayer : public ComponentBase<ToastLayer>, public SingleInstance<ToastLayer> {
  public:
    static constexpr const char* kName = "ToastLayer";
    static constexpr int kShown = 1;
    static constexpr float kSlideSeconds = 0.25f;
    static constexpr float kStaySeconds = 2.6f;       // on screen when nothing waits
    static constexpr float kBusyStaySeconds = 1.2f;   // on screen while others wait
    static constexpr float kFadeSeconds = 0.45f;

    struct Toast {
        std::string kind;  // success, failure, purchase, gain, levelUp, info, warning
        std::string key;   // the text's key
        std::string text;
    };

    static ToastLayer& build(GameObject& canvasRoot);

    void show(Toast toast);
    void update() override;

    // The cards now on screen, oldest first, and the toasts still waiting.
    std::vector<Toast> visible() const;
    std::size_t waiting() const { return queue_.size(); }
    static Color accent(const std::string& kind);

  private:
    struct Card {
        GameObject* root = nullptr;
        RectTransform* rect = nullptr;
        Image* back = nullptr;
        Image* strip = nullptr;
        Label* label = nullptr;
        bool used = false;
        double shownAt = 0;
        float age = 0;
        float stay = kStaySeconds;
        Toast toast;
    };
    void start(Card& card, Toast toast);
    void place();
    bool isNewest(const Card& card) const;

    std::array<Card, kShown> cards_{};
    std::deque<Toast> queue_;
    long long order_ = 0;
};
