#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "ui/BoundPanel.h"

class CanvasGroup;
class GameObject;
class Label;
class RectTransform;

// The short tooltip of the desktop: the pointer resting half a second on a resource counter shows the
// resource's name and exact balance, on a menu button the name of the panel it opens and its key (MenuKeys),
// in the current language. It follows the pointer and never catches a tap.
//
// The tip's children, in order: 0 the text label.
class HoverTip : public ComponentBase<HoverTip>,
                 public SingleInstance<HoverTip>,
                 public BoundPanel<HoverTip> {
  public:
    using BoundPanel::BoundPanel;

    static constexpr double kDelaySeconds = 0.5;

    Label* tipText = nullptr;

    void awake() override;
    void update() override;

    bool shown() const;
    // What the tip says over the widget named `name` (a counter, its icon, or a menu button), or "" for
    // a widget without a tip.
    static std::string textFor(const std::string& name, bool chinese);

  private:
    friend class HoverTipLayout;
    CanvasGroup* group_ = nullptr;
    RectTransform* rect_ = nullptr;
    std::string over_;  // the widget with a tip under the pointer
    double since_ = 0;  // since when
    std::vector<const GameObject*> widgets_;
};
