#include "rewards/AchiDef.h"

AchiDef::AchiDef(float a_, float b_, AchiType type, std::string c, std::string e)
    : a(a_), b(b_), achiType(type), cname(std::move(c)), ename(std::move(e)) {}

AchiDef::AchiDef(float mi_, float a_, float b_, AchiType type, std::string c, std::string e)
    : mi(mi_), a(a_), b(b_), achiType(type), cname(std::move(c)), ename(std::move(e)) {}

const std::vector<AchiDef>& AchiDef::all() {
    // The gold row grows like the others (1000 gold gains per level): with a fixed target of 1000 and a
    // counter that never falls, every claim after the first 1000 gains would be open at once, forever.
    static const std::vector<AchiDef> defs = {
        AchiDef(0, 1000, 0, AchiType::GetMoney, "获得{0}金币", "Get {0} gold"),
        AchiDef(0, 100, 100, AchiType::GetDiamond, "获得{0}钻石", "Get {0} diamonds"),
        AchiDef(0, 100, 100, AchiType::GetIron, "获得{0}铁矿", "Get {0} Iron Ore"),
        AchiDef(2, 3, AchiType::HaveHeros, "拥有{0}船员", "Have {0} crew members"),
        AchiDef(1, 2, AchiType::HaveMachine, "拥有{0}机器", "Have {0} machines"),
        AchiDef(10, 10, AchiType::Kills, "杀敌{0}", "Kill the enemy {0}"),
        AchiDef(5, 0, AchiType::Yanjiu研究, "研究机器{0}次", "Research the machine {0} times"),
        AchiDef(5, 0, AchiType::Up升级机器, "升级机器{0}次", "Upgrade machine {0} times"),
        AchiDef(3600, 0, AchiType::PlayDuration游戏时长, "游戏时长达到{0}秒", "Play time reaches {0} second"),
        AchiDef(1, 0, AchiType::SignTimes, "签到{0}次", "Check in {0} times"),
        AchiDef(1, 0, AchiType::GetOfflineTimes, "获得离线收益{0}次", "Get offline revenue {0} times"),
        AchiDef(2, 1, AchiType::WatchADs, "观看广告{0}次", "Watch ad {0} times"),
    };
    return defs;
}
