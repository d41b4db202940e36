#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "ui/BoundPanel.h"

class Button;
class CanvasGroup;
class Label;

// The frame-rate overlay of the debug tools: the frame rate, measured every frame, and the number of
// active world objects, written into its text at most once a second. A tap fades it out and in again.
// Shown only when the world carries the debug tools (`present`).
//
// The overlay's children, in order: 0 the text label. The root carries the button and the fade group.
class DebugerView : public ComponentBase<DebugerView>,
                    public SingleInstance<DebugerView>,
                    public BoundPanel<DebugerView> {
  public:
    using BoundPanel::BoundPanel;

    Label* text = nullptr;
    float fps = 0;
    float lastTime = 0;
    Button* showButton = nullptr;
    CanvasGroup* canvasGroup = nullptr;
    bool isOpen = true;

    // Whether the world carries the debug tools; without them the overlay hides at its first frame. The
    // world assembly sets it from the world configuration (an overlay built on its own is present).
    bool present = true;

    void awake() override;
    void start() override;
    void update() override;

    void showMe();

    // The overlay text for a frame rate and an object count.
    static std::string format(float fps, int objects, bool chinese);

  private:
    void onWire() override;
};
