#include "machines/MachineTexts.h"

#include <charconv>
#include <cstdint>

#include "core/Counter.h"
#include "core/MyI18N.h"
#include "machines/Machine.h"
#include "machines/MachineFormulas.h"
#include "machines/MachineType.h"
#include "machines/MachineUtils.h"

namespace {
std::string fill(bool zh, const char* zhText, const char* enText, std::initializer_list<int32_t> values) {
    std::vector<std::string> args;
    for (int32_t v : values) args.push_back(std::to_string(v));
    return MyI18N::format(zh ? zhText : enText, args);
}

// A whole-number figure of a line (a threshold level, a percentage), made in 64 bits and held to the
// 32-bit range as the pay-out's own terms are.
int32_t figure(int64_t v) {
    return Counter::saturate(v);
}
}  // namespace

std::string MachineTexts::shortFloat(float v) {
    char buf[48];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 7);
    return std::string(buf, res.ptr);
}

std::string MachineTexts::gain(int32_t type, int32_t level, bool zh) {
    // The amounts are the pay-out's own (MachineFormulas), so the line and the wallet always agree.
    const int64_t L = level;
    switch (static_cast<MachineType>(type)) {
        case MachineType::m1_水晶: {
            const int64_t a = L / 25 + 1;
            return fill(zh,
                        "每次工作将获得：<color=yellow>{0}金币</color>，<color=#00FFFF>{1}钻石</color>。\r\n"
                        "升到{2}级，<color=yellow>金币</color>收益将增加{3}%",
                        "Each job will get：<color=yellow>{0}Gold</color>，<color=#00FFFF>{1}Diamond</color>。\r\n"
                        "Up to {2} level, <color=yellow>Gold</color> income will increase {3}%",
                        {MachineFormulas::crystalGold(level), MachineFormulas::crystalDiamond(level), figure(25 * a),
                         figure(10 * a)});
        }
        case MachineType::m2_铁炉: {
            const int64_t c = 5 * (L / 25) + 5;
            return fill(zh, "每次工作将获得：<color=gray>{0}铁锭</color>。\r\n升到{1}级，收益将增加{2}%",
                        "Each job will get：<color=yellow>{0}Iron</color>。\r\nUp to {1} level, Income will increase {2}%",
                        {MachineFormulas::ironAmount(level), figure(25 * (L / 25) + 25), figure(c)});
        }
        case MachineType::m3_床:
            return zh ? "睡觉后将会恢复生命值和体力值" : "Will restore health and stamina after sleeping";
        case MachineType::m4_练功房: {
            const int64_t c = 20 * (L / 25) + 20;
            return fill(zh, "每次工作将获得：<color=ff00ff>{0}强壮值</color>。\r\n升到{1}级，收益将增加{2}%",
                        "Each job will get：<color=ff00ff>{0}Strong</color>。\r\nUp to {1} level, Income will increase {2}%",
                        {MachineFormulas::strongAmount(level), figure(25 * (L / 25) + 25), figure(c)});
        }
        case MachineType::m5_图书馆: {
            // The training room's line, naming knowledge.
            const int64_t c = 8 * (L / 25) + 8;
            return fill(zh, "每次工作将获得：<color=#00FF00>{0}知识值</color>。\r\n升到{1}级，收益将增加{2}%",
                        "Each job will get：<color=#00FF00>{0}Knowledge</color>。\r\nUp to {1} level, Income will increase {2}%",
                        {MachineFormulas::knowledgeAmount(level), figure(25 * (L / 25) + 25), figure(c)});
        }
        case MachineType::m7_太空网:
            return fill(zh,
                        "每过{0}秒，有{1}%的几率收获{2}个太空垃圾，有{3}%的几率收获{4}个太空垃圾。\r\n"
                        "升级机器，垃圾的品质将会提升",
                        "Every {0} second, there is a {1}% chance to harvest {2} space junk, and a {3}% chance to "
                        "harvest {4} space junk.\r\nUpgrade the machine, the quality of the space junk will improve",
                        {60, 40, 1, 2, 2});
        case MachineType::m8_法阵: {
            const BonusStep s = MachineFormulas::calcFZ(level);
            return fill(zh,
                        "金币收益永久提升{0}%，钻石收益永久提升{1}%，铁矿收益永久提升{2}%\r\n升到{3}级，收益将增加{4}%",
                        "Gold income +{0}%, Diamond income +{1}%,Iron income +{2}.\r\nUp to {3} level, Buff will "
                        "increase {4}%",
                        {s.i, s.i, s.i, s.up1, s.in1});
        }
        case MachineType::m9_供奉台: {
            const BonusStep s = MachineFormulas::calcGFT(level);
            return fill(zh,
                        "所有船员获得保佑，强壮提升{0}%，勤劳提升{1}%，幸运提升{2}%\r\n升到{3}级，收益将增加{4}%",
                        "All crew members are blessed: Strong +{0}%, Diligence +{1}%, Luck +{2}%\r\nUp to {3} "
                        "level, Buff will increase {4}%",
                        {s.i, s.i, s.i, s.up1, s.in1});
        }
        default:
            return "";
    }
}

std::string MachineTexts::attr(const Machine& m, bool zh) {
    const float t = MachineUtils::calcSecond(m);
    const std::string yield = gain(static_cast<int32_t>(m.machineType), m.level(), zh);
    if (t == 0) return yield;
    return MyI18N::format(zh ? "基础工作时长为<color=#00FF00>{0}</color>秒。\n"
                             : "The basic working time is <color=#00FF00>{0}</color> seconds.\n",
                          {shortFloat(t)}) +
           yield;
}

std::string MachineTexts::need(const Machine& m, bool zh) {
    int32_t gold = 0, diamond = 0, iron = 0;
    MachineUtils::upNeed(m, gold, diamond, iron);
    std::string text;
    if (gold > 0) text += fill(zh, "<color=yellow>{0}金币</color>,", "<color=yellow>{0}Gold</color>,", {gold});
    if (diamond > 0)
        text += fill(zh, "<color=#00FFFF>{0}钻石</color>,", "<color=#00FFFF>{0}Diamond</color>,", {diamond});
    if (iron > 0) text += fill(zh, "<color=#gray>{0}铁矿</color>,", "<color=#gray>{0}Iron</color>,", {iron});
    if (text.size() > 1) {
        text.pop_back();  // the final comma, one byte
        text += "。";
    }
    return (zh ? "升级需要：" : "Upgrade need：") + text;
}
