/*
 * Checks how sectioned text becomes lists of lines per category and how one line is drawn at
 * random. parseTexts turns a file into one raw string per section, getList splits such a string at
 * its line feeds, and a store's dict holds the resulting lists for RandomOne to pick from. The
 * LiuxyStore tests load the real texts into Liuxy's static strings before calling init on a store;
 * the parsing tests use small files built in memory and their own output array.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "crew/Liuxy.h"
#include "crew/LiuxyType.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace {

using Texts = std::array<std::string, Liuxy::kTextCount>;

// Only the line feed separates, so the carriage return stays on the piece before it, and n line
// feeds give n + 1 pieces: three in the first case, four pieces. Empty input gives one empty
// piece, not an empty list.
TEST(LiuxySplit, KeepsEveryPieceWithItsCarriageReturn) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Liuxy::getList("\r\na\r\nb\r\n"), (V{"\r", "a\r", "b\r", ""}));
    EXPECT_EQ(Liuxy::getList("\r\na\r\n\r\n"), (V{"\r", "a\r", "\r", ""}));
    EXPECT_EQ(Liuxy::getList(""), (V{""}));
    EXPECT_EQ(Liuxy::getList("one"), (V{"one"}));
    EXPECT_EQ(Liuxy::getList("\n\n"), (V{"", "", ""}));
}

struct Category {
    LiuxyType type;
    // Counts real lines only, without the blank entries that the leading and closing breaks
    // produce.
    std::size_t lines;
    // True when the text ends in two breaks, which adds one more lone carriage return to the list.
    bool extraBreak;
    const char* first;  // empty: checked by its own rule
};

const std::vector<Category>& categories() {
    static const std::vector<Category> c = {
        {LiuxyType::l1_悲伤, 15, false, "再华丽的曲子，也谱写不出我的悲伤"},
        {LiuxyType::l2_尬, 27, false, "逆风的方向，更适合飞翔"},
        {LiuxyType::l3_废话, 16, false, "我曾在极度愤怒的情况下极度愤怒！"},
        {LiuxyType::l4_脑血栓, 15, false, "如果猪肾虚，那它的腰子还补吗？"},
        {LiuxyType::l5_励志, 7, true, "热爱可抵岁月漫长"},
        {LiuxyType::l6_矫情, 15, false, "捶你胸口"},
        {LiuxyType::l7_诗句, 12, true, "窈窕淑女，君子好逑"},
        {LiuxyType::l8_歌词, 16, false, ""},
        {LiuxyType::l9_萌萌, 8, true, "这真是个不错的办法呢"},
    };
    return c;
}

class LiuxyStore : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setQuiet(true);
        std::string error;
        // Has to come before init, so that the static texts are filled when the store is built.
        ASSERT_TRUE(Liuxy::loadTexts(error)) << error;
        store_.init();
    }
    Liuxy store_;
};

TEST_F(LiuxyStore, TextsHaveTheBuiltInForm) {
    int endingWithTwo = 0;
    for (const auto& c : categories()) {
        const std::string& text = Liuxy::textOf(c.type);
        EXPECT_TRUE(text.starts_with("\r\n")) << static_cast<int>(c.type);
        EXPECT_TRUE(text.ends_with("\r\n")) << static_cast<int>(c.type);
        EXPECT_EQ(text.ends_with("\r\n\r\n"), c.extraBreak) << static_cast<int>(c.type);
        if (text.ends_with("\r\n\r\n")) ++endingWithTwo;
        // No bare line feeds: every break is a carriage return plus line feed.
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') {
                // Testing i > 0 first keeps the look back inside the string.
                ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << static_cast<int>(c.type);
            }
    }
    EXPECT_EQ(endingWithTwo, 3);
    // Comparing addresses shows that textOf hands out the static member itself and not a copy.
    EXPECT_EQ(&Liuxy::textOf(LiuxyType::l1_悲伤), &Liuxy::text1悲伤);
    EXPECT_EQ(&Liuxy::textOf(LiuxyType::l9_萌萌), &Liuxy::text9萌萌);
}

TEST_F(LiuxyStore, EveryCategoryHoldsItsLinesAndBlankEntries) {
    ASSERT_EQ(store_.dict.size(), 9u);
    for (const auto& c : categories()) {
        const auto& list = store_.dict.at(c.type);
        // The opening break gives a "\r" entry and the closing one an empty entry; a doubled
        // closing break adds another "\r". For l5 that makes 7 + 3 = 10 entries.
        const std::size_t blanks = c.extraBreak ? 3 : 2;
        ASSERT_EQ(list.size(), c.lines + blanks) << static_cast<int>(c.type);
        EXPECT_EQ(list.front(), "\r");
        EXPECT_EQ(list.back(), "");
        if (c.extraBreak) {
            EXPECT_EQ(list[list.size() - 2], "\r");
        }
        // An empty string marks the category without a fixed first line; its lines are checked by
        // their ending at the end of this test.
        if (*c.first) {
            EXPECT_EQ(list[1], std::string(c.first) + "\r");
        }
        std::set<std::string> distinct;
        // Entry 0 is the lone carriage return, so the real lines run from 1 to c.lines.
        for (std::size_t i = 1; i <= c.lines; ++i) {
            const std::string& line = list[i];
            ASSERT_TRUE(line.size() > 1 && line.back() == '\r') << static_cast<int>(c.type) << " entry " << i;
            // Chinese text: every line carries bytes beyond ASCII.
            EXPECT_TRUE(std::any_of(line.begin(), line.end(), [](char ch) { return (ch & 0x80) != 0; }))
                << line;
            distinct.insert(line);
        }
        EXPECT_EQ(distinct.size(), c.lines) << "repeated line in category " << static_cast<int>(c.type);
    }
    EXPECT_EQ(store_.dict.at(LiuxyType::l5_励志).size(), 10u);
    for (std::size_t i = 1; i <= 16; ++i) {
        const std::string& line = store_.dict.at(LiuxyType::l8_歌词)[i];
        EXPECT_TRUE(line.ends_with("...\r")) << line;
    }
}

TEST_F(LiuxyStore, RandomOneDrawsEveryEntryOfTheCategory) {
    Random rng(42);
    const auto& list = store_.dict.at(LiuxyType::l5_励志);
    std::set<std::string> seen;
    // With ten entries and even draws, the chance of missing one in 2000 tries is negligible, and
    // the fixed seed repeats the same draws on each run.
    for (int i = 0; i < 2000; ++i) {
        const std::string s = Liuxy::RandomOne(LiuxyType::l5_励志, store_, rng);
        ASSERT_NE(std::find(list.begin(), list.end(), s), list.end()) << s;
        seen.insert(s);
    }
    // Ten entries, but the two lone carriage returns are the same text.
    EXPECT_EQ(seen.size(), 9u);
}

// Covers two ways of having nothing to draw: the category is absent from dict, or it is there with
// an empty list.
TEST(LiuxyRandom, EmptyStoreGivesEmptyText) {
    Random rng(1);
    Liuxy empty;
    EXPECT_EQ(Liuxy::RandomOne(LiuxyType::l2_尬, empty, rng), "");
    empty.dict[LiuxyType::l2_尬] = {};
    EXPECT_EQ(Liuxy::RandomOne(LiuxyType::l2_尬, empty, rng), "");
}

// Makes a valid file with one line in each section. The comment and the blank lines are there to
// be skipped, and extra is appended to spoil the file.
std::string allSections(const std::string& extra = "") {
    std::string s = "# comment\n";
    for (const char* n : {"text1悲伤", "text2", "text3废话", "text4脑血栓", "text5励志", "text6矫情",
                          "text7诗句", "text8歌词", "text9萌萌"})
        s += std::string("[") + n + "]\n" + n + " 一\n\n";
    return s + extra;
}

TEST(LiuxyParse, BuildsTextsAndHonoursTheExtraBreakFlag) {
    Texts texts;
    std::string error;
    // Starts with a UTF-8 byte order mark, which must not hide the first section header.
    std::string ok = "\xEF\xBB\xBF";
    ok += "[text5励志] +blank\r\n甲\r\n  乙  \r\n";
    for (const char* n : {"text1悲伤", "text2", "text3废话", "text4脑血栓", "text6矫情", "text7诗句",
                          "text8歌词", "text9萌萌"})
        ok += std::string("[") + n + "]\n行\n";
    ASSERT_TRUE(Liuxy::parseTexts(ok, texts, error)) << error;
    // This section came first in the file but lands in slot 4, so the name decides the place. The
    // indentation is trimmed, and +blank adds the second closing break.
    EXPECT_EQ(texts[4], "\r\n甲\r\n乙\r\n\r\n");
    EXPECT_EQ(texts[0], "\r\n行\r\n");
    EXPECT_EQ(texts[8], "\r\n行\r\n");
}

TEST(LiuxyParse, RejectsMalformedFiles) {
    struct Bad {
        std::string file;
        const char* why;
    };
    // Each case spoils the valid file in one way. Cutting it at "[text2]" drops the first section,
    // which is then left out, put back empty or given a wrong flag.
    const std::vector<Bad> cases = {
        {"孤零零的一行\n" + allSections(), "before the first section"},
        {allSections("[text10无]\n行\n"), "unknown section"},
        {allSections("[text2\n"), "without ']'"},
        {allSections("[text2]\n行\n"), "twice"},
        {allSections().substr(allSections().find("[text2]")), "text1悲伤 is missing"},
        {"[text1悲伤]\n" + allSections().substr(allSections().find("[text2]")), "text1悲伤 is empty"},
        {"[text1悲伤] extra\n行\n" + allSections().substr(allSections().find("[text2]")), "unknown flag"},
    };
    for (const auto& c : cases) {
        Texts texts;
        std::string error;
        EXPECT_FALSE(Liuxy::parseTexts(c.file, texts, error)) << c.why;
        EXPECT_NE(error.find(c.why), std::string::npos) << "got: " << error;
    }
    Texts texts;
    std::string error;
    // The same file without changes must parse, which shows that the cases above fail because of
    // what was altered.
    EXPECT_TRUE(Liuxy::parseTexts(allSections(), texts, error)) << error;
}

}  // namespace
