#pragma once
#include <cstdint>
#include <glm/vec3.hpp>

// One placed machine, as kept in the save record.
struct BuildPo {
    int32_t machineType = 0;      // MachineType value, 0 to 8
    int32_t floor = 0;            // index of the floor it stands on
    glm::vec3 position{0, 0, 0};  // world position
    int32_t level = 0;            // 1 or more once the ship is built

    template <class Self, class V>
    static void visitFields(Self& s, V&& v) {
        v("machineType", s.machineType);
        v("floor", s.floor);
        v("position", s.position);
        v("level", s.level);
    }
};
