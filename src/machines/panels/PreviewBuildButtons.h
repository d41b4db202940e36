#pragma once
#include <functional>
#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "ui/BoundPanel.h"

class Button;
class Image;
class Label;
class Machine;
class OpenUI;

// The confirm and cancel buttons of a placement, hovering under the machine being placed and following it
// on the screen every frame, while it is dragged and while the camera moves. The panel stays out of the
// stack of open panels, so the world keeps taking input (the drag) while it is shown.
//
// The panel's children, in order: 0 ok (its image ok_image as child 0, the caption under the image),
// 1 no (no_image likewise).
class PreviewBuildButtons : public ComponentBase<PreviewBuildButtons>,
                            public SingleInstance<PreviewBuildButtons>,
                            public BoundPanel<PreviewBuildButtons> {
  public:
    using BoundPanel::BoundPanel;

    // How far under the machine's foot the buttons hang, reference px.
    static constexpr float kBelow = 70;

    Button* ok = nullptr;
    Image* ok_image = nullptr;
    Button* no = nullptr;
    Image* no_image = nullptr;
    OpenUI* openUI = nullptr;
    std::function<void()> okAction, noAction;
    Label* ok_text = nullptr;
    Label* no_text = nullptr;

    ~PreviewBuildButtons() override;
    void awake() override;
    void lateUpdate() override;

    // Keeps the two actions and fades the buttons in at screen point `pos` (reference px; z unused).
    void open(const glm::vec3& pos, std::function<void()> okAction, std::function<void()> noAction);
    // Starts placing `preview`, standing at world point `at`: the placement state and material, every open
    // panel hidden (they stay hidden afterwards), and the buttons shown there. A placement still under way
    // is cancelled first (its cancel action runs). Each action must end the placement first (Placement::end).
    void startPlacement(Machine& preview, const glm::vec3& at, std::function<void()> okAction,
                        std::function<void()> noAction);
    // Runs the cancel action of the placement under way, if any, and forgets both actions. A placement
    // command replaces the placement under way, so its caller cancels the older one first.
    void cancelPending();
    // A world point as a point of the reference screen (bottom-left origin).
    static glm::vec3 screenPoint(const glm::vec3& world);

    void onOk();
    void onNo();

  private:
    void onBind() override;
    void onWire() override;
    void renderAuto();

    // How many times the buttons were shown: an action that starts the next placement keeps them.
    unsigned opens_ = 0;
};
