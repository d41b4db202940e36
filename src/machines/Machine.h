#pragma once
#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/BuildPo.h"
#include "core/MachineType.h"
#include "platform/Component.h"
#include "platform/LiveRef.h"

class Button;
class Hero;

// A work station on one floor: its work places, the crew on their way, waiting and working, and its
// record in the save.
class Machine : public ComponentBase<Machine>, public Tracked<Machine> {
  public:
    // The property of the placement material that tells a bad spot (1) from a good one (0).
    static constexpr const char* kBlockedProperty = "Boolean_cf710b08060a4011b2fce496d8e3d71f";
    // The confirm button of a placement under way, when one is shown.
    static Button* confirmButton;
    // What a tap on a placed machine does when no panel is open and no placement is under way; the
    // machine panel sets it. None: the tap does nothing.
    static std::function<void(Machine&)> onTap;

    Machine();
    Machine(const Machine& o);
    ~Machine() override;

    MachineType machineType = MachineType::m1_水晶;
    std::string png;
    int32_t maxWorker = 1;
    float r = 1.0f;
    std::vector<glm::vec3> workPosReadList;
    std::vector<glm::vec3> workPosStack;  // free places, the next one at the back
    std::vector<Hero*> workList;
    std::vector<Hero*> waitList;
    std::vector<Hero*> gotoList;
    std::shared_ptr<BuildPo> buildPo;
    std::vector<std::pair<Hero*, glm::vec3>> useWorkPosDict;  // few entries: a list keeps the order stable
    double heroTime = 0;

    int32_t level() const { return buildPo ? buildPo->level : 1; }

    // Whether the last placement test found the spot free.
    bool placementValid = false;

    void awake() override;
    void update() override;
    void ljUpdate();
    void checkBuild();
    // A tap on the machine: opens the machine panel unless a panel is open or a placement is under way.
    void onPointerClick();
};
