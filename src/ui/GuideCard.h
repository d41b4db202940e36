#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "platform/ui/RectTransform.h"
#include "ui/BoundPanel.h"

class Button;
class CanvasGroup;
class GameObject;
class Image;
class Label;
class OpenUI;
class RectTransform;

// The "next step" card of the first-play guide, a small card at the bottom right, and a soft pulse over
// the widget or the machine it points at. What it says comes from `source` (the program's GuideSteps,
// which reads the real state); the card only shows it. The close button dismisses the card shown: it stays
// away until the step changes (kept in the settings store, so a restart keeps it away too). The hints
// switch of the settings (PlayerSettings::hints) hides card and pulse. The card never covers a panel: over
// an open panel only the pulse shows. It takes no tap but its close button.
//
// The card's children, in order: 0 "card" (0 guideTitle, 1 guideText, 2 guideClose with its caption
// guideClose_text); 1 "guidePulse", the pulse.
class GuideCard : public ComponentBase<GuideCard>,
                  public SingleInstance<GuideCard>,
                  public BoundPanel<GuideCard> {
  public:
    using BoundPanel::BoundPanel;
    // Where the settings store keeps the step whose card was dismissed.
    static constexpr const char* kDismissedKey = "guide.dismissed";

    struct Step {
        std::string id;          // "crystal", "research", ...; "" for no card
        std::string title;
        std::string text;
        std::string widget;      // a widget's name path to pulse on, or ""
        bool hasPoint = false;   // else a point of the reference layout (a machine)
        glm::vec2 point{0};
    };

    Label* guideTitle = nullptr;
    Label* guideText = nullptr;
    Button* guideClose = nullptr;
    Label* guideClose_text = nullptr;

    std::function<Step()> source;

    GuideCard() = default;
    GuideCard(const GuideCard& other)
        : ComponentBase<GuideCard>(other), SingleInstance<GuideCard>(other), BoundPanel<GuideCard>(other) {}
    ~GuideCard() override;

    void awake() override;
    void lateUpdate() override;

    // The step the card shows now ("" when hidden: no step, the hints off or dismissed).
    const std::string& shownStep() const { return shown_; }
    bool cardShown() const;
    bool pulseShown() const;
    // Where the pulse is (the reference layout), when shown.
    glm::vec2 pulseAt() const;
    void dismiss();
    // The hints switch of the settings changed.
    void setHints(bool on);

  private:
    // The rectangle the pulse surrounds for step `s` (the reference layout); false when there is none to
    // show (no target, hidden, or under a panel).
    bool pulseTarget(const Step& s, UiRect& r) const;
    void breathe(float t);
    // Whether a shown panel of the stack (other than the one `inside` belongs to) overlaps the rectangle.
    bool coversPanel(const UiRect& rect, const GameObject* inside = nullptr) const;
    void keepOverPanels();

    friend class GuideCardLayout;
    void onWire() override;

    GameObject* card_ = nullptr;
    GameObject* pulse_ = nullptr;
    Image* pulseImage_ = nullptr;
    RectTransform* pulseRect_ = nullptr;
    CanvasGroup* cardGroup_ = nullptr;
    std::string shown_;
    std::string traced_ = "-";
    std::string tracedTarget_;
    static constexpr double kReadSeconds = 0.5;
    double nextRead_ = 0;
    Step step_;
    std::string dismissed_;
    bool storeRead_ = false;
    int listener_ = -1;
    bool hints_ = true;
    // Card and pulse placed for the step shown (see lateUpdate), and where the pulse goes; the panels of
    // the stack when last looked at, and until when they may still be moving (a panel's opening and
    // closing take well under this). [Units: s]
    std::vector<std::pair<const OpenUI*, bool>> stackSeen_;
    double settleUntil_ = 0;
    static constexpr double kSettleSeconds = 1.0;
    bool laidOut_ = false;
    bool pulseOn_ = false;
    UiRect pulseBox_{};
};
