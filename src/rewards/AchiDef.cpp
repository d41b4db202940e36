/*
 * Builds the achievement table and keeps it until the text table's generation changes. The
 * constructors either look both languages up by row number or take finished texts.
 */
#include "rewards/AchiDef.h"

#include "core/GameTexts.h"

namespace {
std::string textKey(int text) {
    return "achi_name_" + std::to_string(text);
}
}  // namespace

// Leaves mi at 0, so the target has no doubling term and grows linearly.
AchiDef::AchiDef(float a_, float b_, AchiType type, int text)
    : a(a_),
      b(b_),
      achiType(type),
      cname(GameTexts::get(textKey(text), true)),
      ename(GameTexts::get(textKey(text), false)) {}

AchiDef::AchiDef(float mi_, float a_, float b_, AchiType type, int text)
    : mi(mi_),
      a(a_),
      b(b_),
      achiType(type),
      cname(GameTexts::get(textKey(text), true)),
      ename(GameTexts::get(textKey(text), false)) {}

AchiDef::AchiDef(float a_, float b_, AchiType type, std::string c, std::string e)
    : a(a_), b(b_), achiType(type), cname(std::move(c)), ename(std::move(e)) {}

AchiDef::AchiDef(float mi_, float a_, float b_, AchiType type, std::string c, std::string e)
    : mi(mi_), a(a_), b(b_), achiType(type), cname(std::move(c)), ename(std::move(e)) {}

// The vector is refilled in place when the texts change, so references to its elements must not be
// kept across a later call.
const std::vector<AchiDef>& AchiDef::all() {
    // The gold row grows like the others (1000 gold gains per level): with a fixed target of 1000 and a
    // counter that never falls, every claim after the first 1000 gains would be open at once, forever.
    static std::vector<AchiDef> defs;
    static std::size_t generation = 0;
    if (!defs.empty() && generation == GameTexts::generation()) return defs;
    generation = GameTexts::generation();
    // Rows with five arguments start with mi, those with four start with a. The Kills row has a =
    // 10 and b = 10, so its targets are 20, 30, 40; the GetMoney row has a = 1000 and b = 0, so
    // 1000, 2000, 3000.
    defs = {
        AchiDef(0, 1000, 0, AchiType::GetMoney, 0),
        AchiDef(0, 100, 100, AchiType::GetDiamond, 1),
        AchiDef(0, 100, 100, AchiType::GetIron, 2),
        AchiDef(2, 3, AchiType::HaveHeros, 3),
        AchiDef(1, 2, AchiType::HaveMachine, 4),
        AchiDef(10, 10, AchiType::Kills, 5),
        AchiDef(5, 0, AchiType::Yanjiu研究, 6),
        AchiDef(5, 0, AchiType::Up升级机器, 7),
        AchiDef(3600, 0, AchiType::PlayDuration游戏时长, 8),
        AchiDef(1, 0, AchiType::SignTimes, 9),
        AchiDef(1, 0, AchiType::GetOfflineTimes, 10),
        AchiDef(2, 1, AchiType::WatchADs, 11),
    };
    return defs;
}
