#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Price of going from a level to the next.
struct UpgradePrice {
    int32_t gold, diamond, iron;
};

// A bonus share in percent (i), the next level at which it grows (up1) and the figure shown beside it (in1).
struct BonusStep {
    int32_t i, up1, in1;
};

// Work times, yields, prices and bonus shares of the machines, as functions of kind and level.
// Whole-number terms (level div 25, 8 * level, ...) are integers, computed in 64 bits and held to the
// 32-bit range so absurd levels stay defined; the division by 100, the +1 and the products are
// single-precision steps in the written order, truncated toward zero.
class MachineFormulas {
  public:
    // Seconds of one work cycle, at most 20; 0 for the space net, the magic circle and unknown kinds.
    static float workSeconds(int32_t machineType, int32_t level);
    // Each amount is at least 0; unknown kinds are free.
    static UpgradePrice upNeed(int32_t machineType, int32_t level);
    // Magic circle: 5 percent, one more every 25 levels.
    static BonusStep calcFZ(int32_t level);
    // Offering table: 1 percent, one more every 25 levels.
    static BonusStep calcGFT(int32_t level);

    // One finished cycle, before the luck roll and the magic-circle bonus.
    static int32_t crystalGold(int32_t level);
    static int32_t crystalDiamond(int32_t level);
    static int32_t ironAmount(int32_t level);
    static int32_t strongAmount(int32_t level);
    static int32_t knowledgeAmount(int32_t level);

    // A lucky cycle: trunc(amount * 1.1).
    static int32_t lucky(int32_t amount);
    // trunc((1 + percent / 100) * amount).
    static int32_t applyBonus(int32_t amount, int32_t percent);
    // Chance that a cycle is lucky for a member with this many luck points: P / (P + 100), 0 for P <= 0.
    static float luckChance(int32_t luckPoints);

    // The lines an offering table may show above a praying member, the same in every language.
    static const std::vector<std::string>& gfText();
};
