// Research prices and success rates by kind and counters, and the machine panel's texts by kind and level.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/BuildPanelPo.h"
#include "machines/Machine.h"
#include "machines/MachineTexts.h"
#include "machines/MachineUtils.h"
#include "machines/Research.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace {
BuildPanelPo counters(int32_t kind, int32_t s, int32_t f) {
    BuildPanelPo po;
    po.machineType = kind;
    po.successCount = s;
    po.failCount = f;
    return po;
}

TEST(ResearchTest, PricesAndRatesFollowTheKindsTerms) {
    struct Case {
        int32_t kind, s, f;
        int32_t type, money, diamond, rate;
    } cases[] = {
        {0, 0, 0, 1, 5000, 0, 50},     // the first crystal attempt
        {0, 0, 2, 1, 5000, 0, 70},     // after two failures
        {0, 1, 0, 1, 15000, 0, 40},    // after the first success
        {0, 3, 0, 1, 35000, 0, 25},    // the last gold price
        {0, 4, 0, 2, 0, 500, 20},      // then diamonds
        {2, 10, 0, 2, 0, 820, 14},     // the bed's eleventh attempt
        {2, 9, 0, 1, 37000, 0, 15},
        {1, 100, 1, 2, 0, 10200, 15},  // the index stops at 26: 5 % plus the failure bonus
        {8, 0, 7, 1, 40000, 0, 123},   // an offering table that cannot fail
        {7, 0, 0, 0, 0, 0, 75},        // the magic circle: not researchable
        {7, 30, 0, 0, 0, 0, 5},
        {9, 0, 0, 0, 0, 0, 75},        // an unknown kind
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " s " << c.s << " f " << c.f);
        const BuildPanelPo po = counters(c.kind, c.s, c.f);
        const ResearchPrice p = Research::pay(c.kind, &po);
        EXPECT_EQ(p.type, c.type);
        EXPECT_EQ(p.money, c.money);
        EXPECT_EQ(p.diamond, c.diamond);
        EXPECT_EQ(p.successRatio, c.rate);
    }
    // No record yet: as zero counters.
    EXPECT_EQ(Research::pay(2, nullptr).successRatio, 75);
    EXPECT_EQ(Research::pay(2, nullptr).money, 1000);
    EXPECT_FALSE(Research::researchable(7));
    EXPECT_EQ(Research::SuccessRatioDef().size(), 27u);
}

TEST(ResearchTest, YieldLinesByKindAndLevel) {
    struct Case {
        int32_t kind, level;
        const char* zh;
        const char* en;
    } cases[] = {
        {0, 1,
         "每次工作将获得：<color=yellow>8金币</color>，<color=#00FFFF>1钻石</color>。\r\n升到25级，<color=yellow>金币</"
         "color>收益将增加10%",
         "Each job will get：<color=yellow>8Gold</color>，<color=#00FFFF>1Diamond</color>。\r\nUp to 25 level, "
         "<color=yellow>Gold</color> income will increase 10%"},
        {0, 25,
         "每次工作将获得：<color=yellow>240金币</color>，<color=#00FFFF>1钻石</color>。\r\n升到50级，<color=yellow>金币</"
         "color>收益将增加20%",
         nullptr},
        {1, 10, "每次工作将获得：<color=gray>6铁锭</color>。\r\n升到25级，收益将增加5%",
         "Each job will get：<color=yellow>6Iron</color>。\r\nUp to 25 level, Income will increase 5%"},
        {2, 7, "睡觉后将会恢复生命值和体力值", "Will restore health and stamina after sleeping"},
        {3, 30, "每次工作将获得：<color=ff00ff>4强壮值</color>。\r\n升到50级，收益将增加40%", nullptr},
        {4, 30, "每次工作将获得：<color=#00FF00>3知识值</color>。\r\n升到50级，收益将增加16%",
         "Each job will get：<color=#00FF00>3Knowledge</color>。\r\nUp to 50 level, Income will increase 16%"},
        {5, 3, "", ""},
        {6, 9,
         "每过60秒，有40%的几率收获1个太空垃圾，有2%的几率收获2个太空垃圾。\r\n升级机器，垃圾的品质将会提升", nullptr},
        {7, 25, "金币收益永久提升6%，钻石收益永久提升6%，铁矿收益永久提升6%\r\n升到50级，收益将增加2%",
         "Gold income +6%, Diamond income +6%,Iron income +6.\r\nUp to 50 level, Buff will increase 2%"},
        {8, 1, "所有船员获得保佑，强壮提升1%，勤劳提升1%，幸运提升1%\r\n升到25级，收益将增加1%",
         "All crew members are blessed: Strong +1%, Diligence +1%, Luck +1%\r\nUp to 25 level, Buff will "
         "increase 1%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " level " << c.level);
        EXPECT_EQ(MachineTexts::gain(c.kind, c.level, true), c.zh);
        if (c.en) {
            EXPECT_EQ(MachineTexts::gain(c.kind, c.level, false), c.en);
        }
    }
    EXPECT_EQ(MachineTexts::shortFloat(6.0f), "6");
    EXPECT_EQ(MachineTexts::shortFloat(6.0f - 1.8f + 1.0f), "5.2");
}
// The machine panel's attribute and price lines: the time line only when the kind takes time, the price
// made of its non-zero parts with the last comma turned into "。".
TEST(ResearchTest, AttributeAndPriceLinesByKindAndLevel) {
    struct Case {
        int32_t kind, level;
        const char* attrZh;
        const char* attrEn;
        const char* needZh;
        const char* needEn;
    } cases[] = {
        {0, 1,
         "基础工作时长为<color=#00FF00>6</color>秒。\n每次工作将获得：<color=yellow>8金币</color>，<color=#00FFFF>1钻石<"
         "/color>。\r\n升到25级，<color=yellow>金币</color>收益将增加10%",
         "The basic working time is <color=#00FF00>6</color> seconds.\nEach job will get：<color=yellow>8Gold</"
         "color>，<color=#00FFFF>1Diamond</color>。\r\nUp to 25 level, <color=yellow>Gold</color> income will "
         "increase 10%",
         "升级需要：<color=yellow>50金币</color>。", "Upgrade need：<color=yellow>50Gold</color>。"},
        // All three parts of the price.
        {0, 100, nullptr, nullptr,
         "升级需要：<color=yellow>5000金币</color>,<color=#00FFFF>200钻石</color>,<color=#gray>900铁矿</color>。",
         "Upgrade need：<color=yellow>5000Gold</color>,<color=#00FFFF>200Diamond</color>,<color=#gray>900Iron</"
         "color>。"},
        // The research institute: its time line and an empty yield line.
        {5, 1, "基础工作时长为<color=#00FF00>7</color>秒。\n", "The basic working time is <color=#00FF00>7</color> seconds.\n",
         nullptr, nullptr},
        // The space net and the magic circle take no time: the yield line alone.
        {6, 1,
         "每过60秒，有40%的几率收获1个太空垃圾，有2%的几率收获2个太空垃圾。\r\n升级机器，垃圾的品质将会提升",
         nullptr, nullptr, nullptr},
        {7, 1, "金币收益永久提升5%，钻石收益永久提升5%，铁矿收益永久提升5%\r\n升到25级，收益将增加1%",
         "Gold income +5%, Diamond income +5%,Iron income +5.\r\nUp to 25 level, Buff will increase 1%", nullptr,
         nullptr},
    };
    World world;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " level " << c.level);
        Machine& m = world.create("machine").addComponent<Machine>();
        m.machineType = static_cast<MachineType>(c.kind);
        m.buildPo->level = c.level;
        if (c.attrZh) {
            EXPECT_EQ(MachineTexts::attr(m, true), c.attrZh);
        }
        if (c.attrEn) {
            EXPECT_EQ(MachineTexts::attr(m, false), c.attrEn);
        }
        if (c.needZh) {
            EXPECT_EQ(MachineTexts::need(m, true), c.needZh);
        }
        if (c.needEn) {
            EXPECT_EQ(MachineTexts::need(m, false), c.needEn);
        }
    }
}
}  // namespace

// The work time as the panel writes it: at most 7 significant digits, so the single nearest 6.6 reads
// 6.6, not 6.6000004. "" where the kind takes no time (no time line at all).
TEST(ResearchTest, WorkTimeLineByKindAndLevel) {
    const int32_t levels[] = {1, 74, 75, 150, 225, 999};
    struct Row {
        int32_t kind;
        const char* times[6];
    } rows[] = {
        {0, {"6", "8.4", "6.6", "9.200001", "10.8", "20"}},  // 20 - 10.799999 at level 150
        {1, {"5", "10.6", "8.9", "12.8", "16.7", "20"}},
        {2, {"7", "11.6", "9.9", "12.8", "15.7", "20"}},
        {3, {"7", "9.8", "8.2", "11.4", "13.6", "20"}},
        {4, {"8", "10.8", "9.2", "12.4", "14.6", "20"}},
        {5, {"7", "10", "8.5", "12", "14.5", "20"}},
        {6, {"", "", "", "", "", ""}},
        {7, {"", "", "", "", "", ""}},
        {8, {"10", "13", "11.5", "15", "17.5", "20"}},
    };
    World world;
    Machine& m = world.create("machine").addComponent<Machine>();
    const std::string head = "The basic working time is <color=#00FF00>";
    for (const Row& r : rows)
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(::testing::Message() << "kind " << r.kind << " level " << levels[i]);
            m.machineType = static_cast<MachineType>(r.kind);
            m.buildPo->level = levels[i];
            const std::string attr = MachineTexts::attr(m, false);
            const std::string want = r.times[i];
            if (want.empty()) {
                EXPECT_EQ(attr.find(head), std::string::npos) << attr;
                continue;
            }
            EXPECT_EQ(attr.rfind(head + want + "</color> seconds.\n", 0), 0u) << attr;
            EXPECT_EQ(MachineTexts::attr(m, true).rfind("基础工作时长为<color=#00FF00>" + want + "</color>秒。\n", 0), 0u);
        }
    // Every kind at every level below 1000: the figure has at most 7 significant digits and reads back
    // as the work time to that precision.
    for (int32_t kind = 0; kind < 9; ++kind)
        for (int32_t level = 1; level < 1000; ++level) {
            m.machineType = static_cast<MachineType>(kind);
            m.buildPo->level = level;
            const float t = MachineUtils::calcSecond(m);
            const std::string text = MachineTexts::shortFloat(t);
            int digits = 0;
            for (char ch : text) digits += ch >= '0' && ch <= '9';
            ASSERT_LE(digits, 7) << "kind " << kind << " level " << level << ": " << text;
            ASSERT_NEAR(std::stod(text), t, 1e-5) << "kind " << kind << " level " << level;
        }
    EXPECT_EQ(MachineTexts::shortFloat(7.6000004f), "7.6");
    EXPECT_EQ(MachineTexts::shortFloat(16.099998f), "16.1");
}

// At the top levels the yield line gives what the pay-out gives, held to the 32-bit range, never a
// wrapped negative amount.
TEST(ResearchTest, YieldLinesAtTheTopLevels) {
    struct Case {
        int32_t kind, level;
        const char* en;
    } cases[] = {
        {0, INT32_MAX,
         "Each job will get：<color=yellow>2147483647Gold</color>，<color=#00FFFF>1Diamond</color>。\r\nUp to "
         "2147483647 level, <color=yellow>Gold</color> income will increase 858993460%"},
        {0, 268435456,
         "Each job will get：<color=yellow>2147483647Gold</color>，<color=#00FFFF>1Diamond</color>。\r\nUp to "
         "268435475 level, <color=yellow>Gold</color> income will increase 107374190%"},
        {1, INT32_MAX,
         "Each job will get：<color=yellow>2147483647Iron</color>。\r\nUp to 2147483647 level, Income will "
         "increase 429496730%"},
        {3, INT32_MAX,
         "Each job will get：<color=ff00ff>2147483647Strong</color>。\r\nUp to 2147483647 level, Income will "
         "increase 1717986920%"},
        {4, INT32_MAX,
         "Each job will get：<color=#00FF00>2147483647Knowledge</color>。\r\nUp to 2147483647 level, Income "
         "will increase 687194768%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " level " << c.level);
        EXPECT_EQ(MachineTexts::gain(c.kind, c.level, false), c.en);
        EXPECT_EQ(MachineTexts::gain(c.kind, c.level, true).find('-'), std::string::npos);
    }
}
