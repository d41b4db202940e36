#pragma once
#include <array>
#include <cstdint>

struct BuildPanelPo;

// The next research attempt of one machine kind: what it costs and how likely it succeeds.
struct ResearchPrice {
    int32_t money = 0;    // gold, when type is 1
    int32_t diamond = 0;  // diamonds, when type is 2
    int32_t type = 0;     // 0 not researchable, 1 paid in gold, 2 paid in diamonds
    int32_t successRatio = 0;
};

// Researching machine kinds: each attempt is paid in gold (diamonds once a kind has been researched often
// enough) and succeeds with a base rate that falls with every success, raised by every failure since the
// last one. A success adds one machine of the kind to the stock waiting to be built. The counters live in
// the save record, one BuildPanelPo per kind ever tried.
class Research {
  public:
    static constexpr int kRatios = 27;
    // Base success rates in percent by index (index offset of the kind + its successes, at most 26).
    static const std::array<int32_t, kRatios>& SuccessRatioDef();

    // Price and rate of the next attempt; `record` may be null (a kind never tried).
    static ResearchPrice pay(int32_t machineType, const BuildPanelPo* record);
    static bool researchable(int32_t machineType);

    enum class Outcome { NotResearchable, ShortBalance, Failed, Succeeded };
    // One paid attempt: charges the price (nothing changes on a short balance), makes the kind's record
    // on its first paid attempt, draws 1..100 from the game's random source against the rate, updates
    // the counters, counts a success for the achievements and saves.
    static Outcome attempt(int32_t machineType);
    // The same, telling what was drawn against which rate (both 0 when nothing was drawn).
    struct Roll {
        int32_t draw = 0;
        int32_t rate = 0;
    };
    static Outcome attempt(int32_t machineType, Roll& roll);

    // The kind's counters in the save record, or null. Records are looked up each time: the list grows.
    static BuildPanelPo* recordOf(int32_t machineType);
    // The kind's counters, made (all zero) and appended when missing.
    static BuildPanelPo& ensureRecord(int32_t machineType);
};
