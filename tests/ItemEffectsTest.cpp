/*
 * Checks what each item kind adds to a HeroPo against a hand-written catalog, and then how those
 * additions are worded. The catalog feeds two tests: one applies every row to a sample record and
 * compares the differences, the other reads the amounts back out of the Chinese and English
 * descriptions in the text table. Both work on nine numbers in one fixed order, so the rows, the
 * two fieldsOf overloads and the word map have to change together. The remaining tests cover kinds
 * that are refused, the upper limit of exp and the short effect text.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <map>
#include <string>
#include <vector>

#include "core/HeroPo.h"
#include "core/ItemType.h"
#include "core/MyI18N.h"
#include "crew_ui/ItemEffects.h"
#include "platform/Assets.h"
#include "platform/Log.h"

namespace {

// exp ba bb bc bd pa pb pc pd, as the catalog lists them.
struct EffectRow {
    ItemType type;
    int32_t add[9];
};

// The rows are built on the first call and then shared. The plain numbers used further down are
// one lower than the number in the enumerator's name: effectText(3) is expected to give +10 exp,
// which is the m4 row.
const std::vector<EffectRow>& catalog() {
    static const std::vector<EffectRow> rows = {
        {ItemType::m1_书籍, {0, 0, 0, 0, 0, 0, 0, 1, 0}},
        {ItemType::m2_罐头, {0, 0, 0, 1, 0, 0, 0, 0, 0}},
        {ItemType::m3_包子, {0, 0, 0, 0, 0, 0, 1, 0, 0}},
        {ItemType::m4_豆腐脑, {10, 0, 0, 0, 0, 0, 0, 0, 0}},
        {ItemType::m5_南瓜派, {0, 1, 0, 0, 0, 0, 0, 0, 0}},
        {ItemType::m6_肉夹馍, {0, 0, 0, 0, 1, 0, 0, 0, 0}},
        {ItemType::m7_蘑菇煲, {0, 0, 1, 0, 0, 0, 0, 0, 0}},
        {ItemType::m8_茶, {0, 0, 0, 0, 0, 1, 0, 0, 0}},
        {ItemType::m9_东坡肉, {300, 0, 0, 2, 0, 1, 1, 0, 0}},
        {ItemType::m10_压缩饼干, {500, 5, 2, 0, 0, 0, 0, 4, 0}},
        {ItemType::m11_芯片模块, {500, 0, 0, 0, 0, 4, 8, 0, 1}},
        {ItemType::m12_红色药丸, {10000, 0, 0, 0, 0, 5, 5, 0, 5}},
        {ItemType::m13_蓝色药丸, {5000, 50, 0, 0, 0, 0, 0, 20, 5}},
        {ItemType::m14_绿色药丸, {5000, 0, 0, 50, 50, 0, 0, 0, 5}},
    };
    return rows;
}

std::vector<int32_t> fieldsOf(const HeroPo& po) {
    return {po.exp, po.ba, po.bb, po.bc, po.bd, po.pa, po.pb, po.pc, po.pd};
}

std::vector<int32_t> fieldsOf(const ItemEffects::Effect& e) {
    return {e.exp, e.ba, e.bb, e.bc, e.bd, e.pa, e.pb, e.pc, e.pd};
}

// ba to pd all start nonzero, so an effect that overwrote a field instead of adding to it would
// show. With m5, ba must go from 1 to 2; storing the 1 would leave a difference of 0.
HeroPo sample() {
    HeroPo po;
    po.prefabIdx = 3, po.defIdx = 2, po.materialDefIdx = 1;
    po.exp = 1234, po.curBa = 50, po.curBb = 60;
    po.ba = 1, po.bb = 2, po.bc = 3, po.bd = 4, po.pa = 5, po.pb = 6, po.pc = 7, po.pd = 8;
    return po;
}

TEST(ItemEffectsTable, EachUsableKindAddsItsEffectOnce) {
    for (const auto& row : catalog()) {
        const int32_t t = static_cast<int32_t>(row.type);
        HeroPo po = sample();
        // apply changes po in place, so the earlier state has to be copied first.
        const HeroPo before = po;
        ASSERT_TRUE(ItemEffects::canUse(t)) << "kind " << t;
        ASSERT_TRUE(ItemEffects::apply(t, po)) << "kind " << t;
        const auto was = fieldsOf(before);
        const auto now = fieldsOf(po);
        // A zero in the row is a check too: that field must not move. For m9, exp goes from 1234
        // to 1534 and ba stays 1.
        for (int k = 0; k < 9; ++k) EXPECT_EQ(now[k] - was[k], row.add[k]) << "kind " << t << " field " << k;
        // Identity, current life and stamina are never touched.
        EXPECT_EQ(po.prefabIdx, before.prefabIdx);
        EXPECT_EQ(po.defIdx, before.defIdx);
        EXPECT_EQ(po.materialDefIdx, before.materialDefIdx);
        // m13 raises ba from 1 to 51, yet curBa must still read 50.
        EXPECT_EQ(po.curBa, before.curBa);
        EXPECT_EQ(po.curBb, before.curBb);
    }
}

TEST(ItemEffectsTable, JunkAndUnknownKindsCannotBeUsed) {
    // 14 is the first number past the catalog; the negative values and INT32_MIN would expose a
    // lookup that tests only the upper bound.
    for (int32_t t : {14, 15, 16, 17, -1, 1000, INT32_MIN}) {
        HeroPo po = sample();
        EXPECT_FALSE(ItemEffects::canUse(t)) << "kind " << t;
        EXPECT_FALSE(ItemEffects::apply(t, po)) << "kind " << t;
        // A refused item must leave the record as it was, so it is compared with a freshly made
        // sample.
        EXPECT_EQ(fieldsOf(po), fieldsOf(sample())) << "kind " << t;
        EXPECT_FALSE(ItemEffects::effect(t).has_value()) << "kind " << t;
    }
}

TEST(ItemEffectsTable, TwoItemsAddTwiceAndSaturate) {
    HeroPo po;
    ASSERT_TRUE(ItemEffects::apply(static_cast<int32_t>(ItemType::m12_红色药丸), po));
    ASSERT_TRUE(ItemEffects::apply(static_cast<int32_t>(ItemType::m12_红色药丸), po));
    // Twice the m12 row on a default record: 2 x 10000 exp and 2 x 5 for the others, which holds
    // only if these fields start at zero.
    EXPECT_EQ(po.exp, 20000);
    EXPECT_EQ(po.pa, 10);
    EXPECT_EQ(po.pb, 10);
    EXPECT_EQ(po.pd, 10);

    // Five below the limit, then an item worth 10: a plain sum would overflow, so the result must
    // stop at INT32_MAX.
    po.exp = INT32_MAX - 5;
    ASSERT_TRUE(ItemEffects::apply(static_cast<int32_t>(ItemType::m4_豆腐脑), po));
    EXPECT_EQ(po.exp, INT32_MAX);
}

TEST(ItemEffectsText, ShortDescriptionInBothLanguages) {
    EXPECT_EQ(ItemEffects::effectText(0, true), "知识 +1");
    EXPECT_EQ(ItemEffects::effectText(0, false), "Knowledge +1");
    EXPECT_EQ(ItemEffects::effectText(3, true), "经验 +10");
    EXPECT_EQ(ItemEffects::effectText(5, false), "Defense +1");
    // Zero fields are left out and the rest keep the catalog's order: exp, bc, pa, pb.
    EXPECT_EQ(ItemEffects::effectText(8, true), "经验 +300，攻击 +2，勤劳 +1，强壮 +1");
    EXPECT_EQ(ItemEffects::effectText(13, false), "Experience +5000, Attack +50, Defense +50, Luck +5");
    EXPECT_EQ(ItemEffects::effectText(14, true), "不能使用");
    EXPECT_EQ(ItemEffects::effectText(16, false), "Cannot be used");
    // 17 gives an empty string where 14 and 16 give a refusal, although canUse is false for all
    // three.
    EXPECT_EQ(ItemEffects::effectText(17, true), "");
}

// Field index (exp ba bb bc bd pa pb pc pd) of a stat word in the item descriptions.
int fieldOfWord(const std::string& w) {
    static const std::map<std::string, int> words = {
        {"经验", 0},   {"生命", 1},    {"体力", 2},      {"攻击", 3},       {"防御", 4},      {"勤劳", 5},
        {"强壮", 6},   {"知识", 7},    {"幸运", 8},      {"experience", 0}, {"life", 1},      {"stamina", 2},
        {"attack", 3}, {"defense", 4}, {"diligence", 5}, {"strength", 6},   {"knowledge", 7}, {"luck", 8},
    };
    const auto it = words.find(w);
    // -1 cannot be an index, so the caller can tell an unknown word from field 0.
    return it == words.end() ? -1 : it->second;
}

// "300经验、2攻击" or "300 experience, 2 attack and 1 luck" -> the nine additions; false if unreadable.
bool readAdditions(std::string list, const std::string& sep, bool spaced, std::vector<int32_t>& add) {
    // The caller passes the same vector for both languages, so the earlier sums must go.
    add.assign(9, 0);
    // Turns every separator into sep: "2 attack and 1 luck" becomes "2 attack|1 luck". Each search
    // restarts at the front, so sep must not contain either alternative or the loop would not end.
    for (const std::string& alt : {std::string(" and "), std::string(", ")}) {
        for (std::size_t at; (at = list.find(alt)) != std::string::npos;) list.replace(at, alt.size(), sep);
    }
    std::size_t start = 0;
    // With <= an empty last piece is still visited, so an empty list or a trailing separator is
    // rejected for having no digits.
    while (start <= list.size()) {
        std::size_t end = list.find(sep, start);
        if (end == std::string::npos) end = list.size();
        const std::string part = list.substr(start, end - start);
        std::size_t digits = 0;
        while (digits < part.size() && std::isdigit(static_cast<unsigned char>(part[digits]))) ++digits;
        if (digits == 0) return false;
        const std::string word = part.substr(digits + (spaced ? 1 : 0));
        const int f = fieldOfWord(word);
        if (f < 0) return false;
        add[static_cast<std::size_t>(f)] += std::stoi(part.substr(0, digits));
        start = end + sep.size();
    }
    return true;
}

// The descriptions in the text table end with what the item does; they must tell the truth.
TEST(ItemEffectsText, TextTableDescriptionsAgreeWithTheEffects) {
    Log::setQuiet(true);
    const auto table = Assets::readText(MyI18N::kTablePath);
    ASSERT_TRUE(table.has_value());
    MyI18N::Dict zh, en;
    MyI18N::parseTable(*table, zh, en);
    const std::string zhLead = "使用后增加";
    const std::string enLead = "Add ";
    const std::string enTail = " after use";
    for (const auto& row : catalog()) {
        const int32_t t = static_cast<int32_t>(row.type);
        const std::string key = "item_desc_" + std::to_string(t);
        // Checked before the lookups below, because operator[] would insert an empty text for a
        // missing key.
        ASSERT_TRUE(zh.count(key) && en.count(key)) << key;
        const std::vector<int32_t> want(row.add, row.add + 9);

        const std::string& z = zh[key];
        // The last occurrence counts, so the same words earlier in the description do no harm.
        const std::size_t zi = z.rfind(zhLead);
        ASSERT_NE(zi, std::string::npos) << key << ": " << z;
        std::vector<int32_t> got;
        ASSERT_TRUE(readAdditions(z.substr(zi + zhLead.size()), "、", false, got)) << key << ": " << z;
        EXPECT_EQ(got, want) << key << ": " << z;

        const std::string& e = en[key];
        const std::size_t ei = e.rfind(enLead);
        ASSERT_NE(ei, std::string::npos) << key << ": " << e;
        ASSERT_TRUE(e.ends_with(enTail)) << key << ": " << e;
        // Cuts off lead and tail: "Add 1 knowledge after use" has 25 characters, and 25 - 10 - 0 -
        // 4 leaves the 11 of "1 knowledge".
        const std::string list = e.substr(ei + enLead.size(), e.size() - enTail.size() - ei - enLead.size());
        ASSERT_TRUE(readAdditions(list, "|", true, got)) << key << ": " << e;
        EXPECT_EQ(got, want) << key << ": " << e;

        const auto effect = ItemEffects::effect(t);
        ASSERT_TRUE(effect.has_value());
        EXPECT_EQ(fieldsOf(*effect), want) << key;
    }
}

}  // namespace
