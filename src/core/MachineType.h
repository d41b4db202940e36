#pragma once
#include <cstdint>

// The kinds of work station, in the order of the research list.
enum class MachineType : int32_t {
    m1_水晶 = 0,  // crystal generator: gold and diamonds
    m2_铁炉,      // iron furnace: iron
    m3_床,        // bed: sleep back to full life and stamina
    m4_练功房,    // training room: strength shown as floating text
    m5_图书馆,    // library: knowledge shown as floating text
    m6_研究所,    // research institute: breaks space junk down into base items
    m7_太空网,    // space net: no crew work, catches items every minute
    m8_法阵,      // magic circle: raises gold, diamond and iron yields while it stands
    m9_供奉台,    // offering table: blesses the crew with diligence, strength and luck
};

constexpr int kMachineTypeCount = 9;
