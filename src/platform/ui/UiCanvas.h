#pragma once
#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "platform/ui/RectTransform.h"

class GameObject;
class UIButton;

// The root of the interface, a component on the "Canvas" object. Widgets are its descendants, laid out on
// the 1280x720 reference screen (origin bottom-left) and scaled uniformly into the window, centred, with
// bars on the sides or at the top and bottom when the window's shape differs. It routes taps, wheel turns,
// drags and hovering to the widgets and finds widgets by name path.
class UiCanvas : public ComponentBase<UiCanvas>, public SingleInstance<UiCanvas> {
  public:
    static constexpr float kRefW = 1280, kRefH = 720;

    UiCanvas();
    UiCanvas(const UiCanvas& other);
    ~UiCanvas() override;

    // Grids lay out their rows and scroll views place their content once every frame, after the updates.
    void lateUpdate() override { refreshLayout(); }
    void refreshLayout();

    void setWindowSize(int w, int h);  // real output pixels
    int windowWidth() const { return winW_; }
    int windowHeight() const { return winH_; }
    // Window pixels per reference pixel, and where the reference screen's top-left corner sits in the window.
    float scale() const { return scale_; }
    glm::vec2 offset() const { return offset_; }
    glm::vec2 windowToReference(
        glm::vec2 windowPxTopLeft) const;  // window (top-left) -> reference (bottom-left)
    glm::vec2 referenceToWindow(glm::vec2 ref) const;

    // The top-most widget under a reference point that blocks rays (raycast targets inside groups that
    // block), or null.
    GameObject* hit(glm::vec2 ref) const;
    // A tap: the top-most blocking widget gets it; if that widget (or its nearest UIButton ancestor) is a
    // shown, interactable button inside interactable groups, the button is clicked. True when the interface
    // took the tap (even if it was a plain panel background); then the world must not get it.
    bool tap(glm::vec2 ref);
    // Press and release for the pressed look: the release clicks when it lands on the pressed button.
    bool pointerDown(glm::vec2 ref);
    bool pointerUp(glm::vec2 ref);
    bool wheel(glm::vec2 ref,
               float amount);  // scroll views (one notch = ScrollRect::kWheelStep); true when taken
    bool drag(glm::vec2 fromRef, glm::vec2 toRef);  // scroll views; true when taken
    void hover(glm::vec2 ref);                      // hover looks
    // Where the pointer last hovered (reference pixels); false before any hovering.
    bool hoverPoint(glm::vec2& ref) const {
        ref = hoverRef_;
        return hasHover_;
    }

    // Name paths, such as "SetttingUI/up/CloseButton" or "SetttingUI/up_title". Inactive objects are
    // found too.
    // A name path: names joined by "/", starting at a panel's name. Each further name is the nearest
    // descendant of the one before with that name (not only a direct child), so scroll views and groups
    // in between need not be spelled out. Null when a name is missing or when more than one widget of the
    // same nearest depth carries it; `why` then says which, listing the matches.
    GameObject* findPath(std::string_view path, std::string* why = nullptr) const;
    std::vector<std::string> listPaths() const;  // every widget's full path, in draw order
    std::string pathOf(const GameObject& obj) const;

    // Shown: active, and neither it nor anything above it is a hidden button.
    static bool shown(const GameObject& obj);
    // The AND of the interactable switches of the groups on the object and above it.
    static bool groupsInteractable(const GameObject& obj);
    // The object's own UIButton or the nearest one above it (up to the canvas), or null.
    static UIButton* buttonOf(const GameObject& obj);
    // A reference point where a tap lands on this widget (the middle of its visible part), false when it is
    // not shown or scrolled out of sight. The tap there may still go to a widget on top of it.
    bool tapPoint(const GameObject& obj, glm::vec2& ref) const;

    // One shown widget during a walk of the tree: its frame, the group values multiplied/ANDed down to it
    // and the clip of the scroll views around it.
    struct Node {
        GameObject* obj = nullptr;
        RectTransform::Frame frame;
        UiRect rect;
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
        bool clipped = false;
        UiRect clip;  // valid when clipped
    };
    // Visits every shown widget in draw order (parents before children, later siblings after earlier ones,
    // so later ones are on top). Returning false skips the node's children.
    void walk(const std::function<bool(const Node&)>& visit) const;

  private:
    // Active and inside this canvas.
    bool below(const GameObject& o) const;
    void walkFrom(GameObject& obj, const Node& parent, const std::function<bool(const Node&)>& visit) const;
    static bool isRaycastTarget(const GameObject& obj);
    void clearButtonFlags(bool hovered, bool pressed);

    int winW_ = static_cast<int>(kRefW), winH_ = static_cast<int>(kRefH);
    glm::vec2 hoverRef_{0, 0};
    bool hasHover_ = false;
    float scale_ = 1;
    glm::vec2 offset_{0, 0};
};
