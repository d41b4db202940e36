#pragma once
#include <functional>
#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Tween.h"

class Button;
class CanvasGroup;
class MyI18N;
class RectTransform;

// A panel's show-and-hide behaviour, a component of the panel's root. It fades or slides the panel in and
// out on real time, wires the panel's close button at "up/CloseButton", tells the panel's owner when
// showing and hiding start and end, and keeps the stack of open panels on the game controller: which
// panels are open, which is on top, and whether any is open at all (world taps and the camera wait while
// one is).
//
// What is drawn always agrees with the stack and `isShow`: a hide asked for while the panel is still
// appearing turns the animation round at once (a show asked for while it is disappearing is lost, and the
// panel ends hidden). A panel of the stack that begins to show is drawn over every other panel then on
// screen, so the one shown last is on top and takes the taps.
class OpenUI : public ComponentBase<OpenUI> {
  public:
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kSlideSeconds = 0.6f;

    CanvasGroup* canvasGroup = nullptr;
    Button* CloseButton = nullptr;
    bool isShow = false;
    bool isAnim = false;
    RectTransform* rect = nullptr;
    MyI18N* myI18N = nullptr;
    // Slide-in start below the screen, the default spot at the screen centre, slide-out end above it.
    glm::vec3 pos0{0}, pos1{0}, pos2{0};
    // Whether the panel takes part in the stack of open panels.
    bool isInOpenStack = true;
    std::function<void()> onStartShow, onEndShow, onStartHide, onEndHide;
    // What the close button does: the hide matching the latest show. Empty until the first show.
    std::function<void()> hideAction;
    float refreshLastTime1 = 0, refreshLastTime5 = 0;

    OpenUI() = default;
    OpenUI(const OpenUI& other);
    ~OpenUI() override;

    virtual void MyUpdate1() {}
    virtual void MyUpdate5() {}

    void awake() override;
    void onDestroy() override;

    // Fade-in show at the screen centre, or with the panel placed at `pos` (reference pixels).
    void Show_alpha();
    void Show_alpha(glm::vec3 pos);
    void Hide_alpha();
    // Slide in from below the screen to the centre; slide out above the screen.
    void Show();
    void Hide();
    void inMainStack();
    void hideForMainStack();
    // Ends a hide still under way at once, as the end of its animation would (the panel deactivated), so
    // that a show asked for next takes effect instead of being lost. Nothing when no hide runs.
    void finishHide();
    // Fade-out hide of every panel on the stack, top first: what a placement does before it starts, so
    // nothing is left open under it.
    static void hideAll();

    // The three placements for a screen of W x H pixels and a panel of world scale s and height h.
    static void computePositions(int W, int H, float s, float h, glm::vec3& below, glm::vec3& centre,
                                 glm::vec3& above);

  private:
    void bind();
    void beginShow(bool slide, glm::vec3 pos);
    void beginHide(bool slide);
    // A panel of the stack that begins to show is drawn over every other panel on screen and takes the taps
    // where it covers them: it moves just above the top-most shown panel among its siblings.
    void raise();
    void setAlpha(float a);
    void setPosition(const glm::vec3& p);
    glm::vec3 position() const;

    TweenHandle tween_;
    bool bound_ = false;
};
