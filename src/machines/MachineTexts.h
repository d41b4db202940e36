#pragma once
#include <cstdint>
#include <string>

class Machine;

// The texts the machine panel shows for a machine: what one work cycle gives at its level and when that
// grows, its work-time line and the price of its next upgrade, in Chinese or English.
class MachineTexts {
  public:
    // The yield line of a kind at a level ("" for the research institute and unknown kinds).
    static std::string gain(int32_t machineType, int32_t level, bool chinese);
    // The work-time line followed by the yield line; the yield line alone when the work time is 0.
    static std::string attr(const Machine& machine, bool chinese);
    // "升级需要：" / "Upgrade need：" and the non-zero amounts, the last comma turned into "。".
    static std::string need(const Machine& machine, bool chinese);
    // A float in the short decimal form: at most 7 significant digits, trailing zeros dropped (6, 5.2,
    // 6.6 for the single nearest 6.6, which reads 6.6000004 in full).
    static std::string shortFloat(float v);
};
