/*
 * Checks the JSON text of a save record in both directions: what the writer emits, what the reader
 * accepts or refuses, and that a value written and read back is unchanged. The tests on shapes,
 * numbers and escapes feed hand-written text to the reader, while the round trips pass the
 * writer's output straight back to it. The last test drives the cached writer through a chain of
 * edits and uses the plain writer as its reference, so the exact text pinned by the earlier tests
 * underpins it too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "core/SaveJson.h"

namespace {
// Fills one machine, one item and one achievement but leaves the crew list empty. The cache test
// counts on these sizes when it indexes into the lists.
SaveDataPo sampleRecord() {
    SaveDataPo r;
    r.playerName = "风吹落的果实";
    r.playerId = "dev";
    r.money = 1234;
    auto b = std::make_shared<BuildPo>();
    b->machineType = 2;
    b->floor = 1;
    b->position = {-89.88232f, -152.4f, 11.787356f};
    b->level = 3;
    r.buildPoList.push_back(b);
    r.bagItemPoList.push_back({7});
    r.AchiPoList.push_back({8, 1, 62});
    return r;
}
}  // namespace

TEST(SaveJson, NewRecordIsCompactInFieldOrderWithEmptyLists) {
    // Pins key order as well as defaults: a new record is not all zeros, since isVip is 1, money
    // 1000 and boatMaxFloor 2. Reordering fields or changing a default fails here.
    const std::string expected =
        R"({"playerName":"","playerId":"","isFirst":0,"sign_lastTime":"","sign_times":0,"save_lastTime":0,)"
        R"("deviceUniqueIdentifier":"","isVip":1,"money":1000,"diamond":0,"iron":0,"boatMaxFloor":2,)"
        R"("buildPoList":[],"buildPanelPoList":[],"heroPoList":[],"gameAddPoList":[],"bagItemPoList":[],)"
        R"("AchiDataPo":{"shop_buy1_count":0,"shop_buy2_count":0,"defense_total_count":0,)"
        R"("defense_success_count":0},"AchiPoList":[]})";
    EXPECT_EQ(SaveJson::write(SaveDataPo{}), expected);
}

TEST(SaveJson, SubRecordsAndPositionsAsWritten) {
    const std::string json = SaveJson::write(sampleRecord());
    // Coordinates must appear in short float form. The float nearest -152.4 is about -152.399994,
    // so printing it widened to double would give extra digits and miss this text.
    EXPECT_NE(json.find(R"("buildPoList":[{"machineType":2,"floor":1,"position":{"x":-89.88232,"y":-152.4,)"
                        R"("z":11.787356},"level":3}])"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find(R"("bagItemPoList":[{"itemType":7}])"), std::string::npos);
    EXPECT_NE(json.find(R"("AchiPoList":[{"achiType":8,"gainCount":1,"dataCount":62}])"), std::string::npos);
    EXPECT_NE(json.find("\"playerName\":\"风吹落的果实\""), std::string::npos);
}

TEST(SaveJson, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    SaveDataPo r;
    ASSERT_TRUE(SaveJson::read(
        R"({"money":5,"future":{"a":[1,2,{"b":null}]},"heroPoList":[{"exp":9,"newStat":true}],"x":-1.5e3})",
        r));
    EXPECT_EQ(r.money, 5);
    EXPECT_EQ(r.boatMaxFloor, 2);
    EXPECT_EQ(r.isVip, 1);
    ASSERT_EQ(r.heroPoList.size(), 1u);
    EXPECT_EQ(r.heroPoList[0]->exp, 9);
    // Defaults also hold inside list entries: this one named only exp and an unknown key.
    EXPECT_EQ(r.heroPoList[0]->curBa, 0);
    SaveDataPo empty;
    ASSERT_TRUE(SaveJson::read(" { } ", empty));
    EXPECT_EQ(SaveJson::write(empty), SaveJson::write(SaveDataPo{}));
}

TEST(SaveJson, WrongShapesAndTypesAreRejected) {
    const char* bad[] = {
        "",
        "[]",
        "{",
        R"({"money":"1000"})",
        R"({"money":1.5})",
        R"({"money":2147483648})",
        R"({"money":null})",
        R"({"playerName":5})",
        R"({"buildPoList":{}})",
        R"({"buildPoList":[1]})",
        R"({"buildPoList":[{"position":[1,2,3]}]})",
        R"({"buildPoList":[{"position":{"x":"a"}}]})",
        R"({"buildPoList":[{"position":{"x":1e60}}]})",
        R"({"AchiDataPo":[]})",
        R"({"money":1}x)",
        R"({"money":01})",
        R"({"playerName":"a\qb"})",
        R"({"playerName":"\ud800"})",
        "{\"playerName\":\"a\x01\"}",
        R"({"money":1,})",
    };
    for (const char* text : bad) {
        SaveDataPo r;
        // Fresh for each text, so a reason left by an earlier failure cannot satisfy the check
        // below.
        std::string why;
        EXPECT_FALSE(SaveJson::read(text, r, &why)) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
    // Deep nesting inside an unknown key fails cleanly rather than exhausting the stack.
    std::string deep = "{\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    SaveDataPo r;
    EXPECT_FALSE(SaveJson::read(deep, r));
}

TEST(SaveJson, IntegralNumbersWithFractionOrExponentStillReadAsIntegers) {
    SaveDataPo r;
    // The value decides, not the spelling: 2.0e3 is exactly 2000 and passes, whereas 1.5 is
    // refused in the test above. The last number is the lowest an int32_t holds.
    ASSERT_TRUE(SaveJson::read(R"({"money":2.0e3,"diamond":-0,"iron":-2147483648})", r));
    EXPECT_EQ(r.money, 2000);
    EXPECT_EQ(r.diamond, 0);
    EXPECT_EQ(r.iron, INT32_MIN);
}

TEST(SaveJson, TextsWithEscapesRoundTrip) {
    SaveDataPo r;
    // The space after \x01 matters: a hex escape takes every hex digit that follows, so without it
    // the e of "end" would join in and give 0x1E.
    r.playerName = std::string("q\"b\\s/\n\r\t\b\f\x01 end 星船 🚀");
    SaveDataPo back;
    ASSERT_TRUE(SaveJson::read(SaveJson::write(r), back));
    EXPECT_EQ(back.playerName, r.playerName);
    SaveDataPo fromEscapes;
    // The pair D83D DE80 must combine into one character: 0x10000 + 0x3D * 0x400 + 0x280 =
    // 0x1F680, the rocket.
    ASSERT_TRUE(SaveJson::read(R"({"playerName":"\u661f\uD83D\uDE80\/"})", fromEscapes));
    EXPECT_EQ(fromEscapes.playerName, "星🚀/");
}

TEST(SaveJson, EveryFloatReadsBackToTheSameBits) {
    std::mt19937 gen(99);
    std::uniform_int_distribution<uint32_t> bits;
    for (int i = 0; i < 20000; ++i) {
        uint32_t u = bits(gen);
        float f;
        std::memcpy(&f, &u, 4);
        // JSON has no number for infinity or NaN, so those bit patterns are skipped.
        if (!std::isfinite(f)) continue;
        SaveDataPo r;
        auto b = std::make_shared<BuildPo>();
        b->position = {f, -f, f / 3};
        r.buildPoList.push_back(b);
        SaveDataPo back;
        ASSERT_TRUE(SaveJson::read(SaveJson::write(r), back));
        const glm::vec3 p = back.buildPoList[0]->position;
        // Compares bytes because == treats 0 and -0 as equal and would hide a lost sign.
        EXPECT_EQ(std::memcmp(&p, &b->position, sizeof p), 0) << f;
    }
}

TEST(SaveJson, Utf8Validation) {
    struct Case {
        const char* text;
        bool ok;
    };
    // The refused texts are, in order, a lead byte without its continuation, an overlong slash, an
    // encoded surrogate, a code point above U+10FFFF, a cut-off sequence, a stray continuation
    // byte, and a bad byte after eight good ones.
    const Case cases[] = {
        {"plain ascii", true},      {"星船 🚀", true},        {"\xC3\x28", false},
        {"\xC0\xAF", false},        {"\xED\xA0\x80", false}, {"\xF4\x90\x80\x80", false},
        {"\xE6\x98", false},        {"\x80", false},         {"abcdefgh\xFF", false},
        {"\xF0\x9F\x9A\x80", true},
    };
    for (const auto& c : cases) EXPECT_EQ(SaveJson::isValidUtf8(c.text), c.ok) << c.text;
}

// The cached writer gives the text of the plain writer after every kind of change, and writes a list
// again only when it changed.
TEST(SaveJsonCache, EveryChangeIsWrittenAndOnlyChangedListsAreWrittenAgain) {
    SaveDataPo r = sampleRecord();
    for (int i = 0; i < 5; ++i) {
        auto b = std::make_shared<BuildPo>();
        b->machineType = i;
        b->position = {1.5f * i, 0, -2};
        r.buildPoList.push_back(b);
        auto h = std::make_shared<HeroPo>();
        h->exp = 10 * i;
        r.heroPoList.push_back(h);
        r.bagItemPoList.push_back({i});
    }
    // The cache and output text live through all the steps, so each expected count depends on the
    // steps before it and reordering them can change the counts.
    SaveJson::Cache cache;
    std::string out;
    struct Step {
        const char* what;
        void (*change)(SaveDataPo&);
        int written;  // lists written again by this save (of the three)
    };
    // A null entry counts as equal to a default one, which is why putting a default machine in its
    // place rewrites nothing.
    const Step steps[] = {
        {"the first save writes every list", [](SaveDataPo&) {}, 3},
        {"nothing changed", [](SaveDataPo&) {}, 0},
        {"only the gold", [](SaveDataPo& s) { s.money += 7; }, 0},
        {"a crew member's experience", [](SaveDataPo& s) { s.heroPoList[2]->exp += 1; }, 1},
        {"a machine's level", [](SaveDataPo& s) { s.buildPoList[4]->level = 9; }, 1},
        {"a machine moved by a hair", [](SaveDataPo& s) { s.buildPoList[0]->position.x = std::nextafter(s.buildPoList[0]->position.x, 1000.0f); }, 1},
        {"an item gained", [](SaveDataPo& s) { s.bagItemPoList.push_back({3}); }, 1},
        {"an item used", [](SaveDataPo& s) { s.bagItemPoList.erase(s.bagItemPoList.begin()); }, 1},
        {"an item changed in place", [](SaveDataPo& s) { s.bagItemPoList[0].itemType = 20; }, 1},
        {"a crew member gone, another changed",
         [](SaveDataPo& s) {
             // Two edits to one list still count once, because the list is the unit that is
             // rewritten.
             s.heroPoList.pop_back();
             s.heroPoList[0]->curBa = 3;
         },
         1},
        {"an entry replaced by a missing one", [](SaveDataPo& s) { s.buildPoList[1] = nullptr; }, 1},
        {"a missing entry back as a default one",
         [](SaveDataPo& s) { s.buildPoList[1] = std::make_shared<BuildPo>(); }, 0},
        {"every list emptied",
         [](SaveDataPo& s) {
             s.buildPoList.clear();
             s.heroPoList.clear();
             s.bagItemPoList.clear();
         },
         3},
        {"the research and achievements, not cached", [](SaveDataPo& s) { s.AchiDataPo.shop_buy1_count += 1; }, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(r);
        const int before = cache.written;
        SaveJson::writeTo(r, out, cache);
        // Checked even where no list is rewritten: after the gold step the count stays put, yet
        // the new amount must be in the text.
        EXPECT_EQ(out, SaveJson::write(r));
        EXPECT_EQ(cache.written - before, step.written);
    }
}
