/*
 * Numbers the achievement kinds; progress records hold these values as plain int32_t, so
 * renumbering would mismatch existing records.
 */
#pragma once
#include <cstdint>

// What each achievement counts.
enum class AchiType : int32_t {
    GetMoney = 0,
    GetDiamond = 1,
    GetIron = 2,
    HaveHeros = 3,
    HaveMachine = 4,
    Kills = 5,
    Yanjiu研究 = 6,
    Up升级机器 = 7,
    PlayDuration游戏时长 = 8,
    SignTimes = 9,
    GetOfflineTimes = 10,
    WatchADs = 11,
};

inline constexpr int kAchiTypeCount = 12;
