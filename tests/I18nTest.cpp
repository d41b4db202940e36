/*
 * Checks how texts are chosen, looked up, filled in and parsed, and then the content of the
 * shipped text table. MyI18N is a singleton that picks its language and loads its table when it is
 * first used, so the tests arrange store, device and asset directory first and then call
 * Instance(), with resetForTests() wherever an instance may already exist. Errors do not throw:
 * they appear as a count in Log and as lines in a per-test log file, and the tests read both. The
 * later fixture parses the real table itself and checks its dictionaries without going through the
 * singleton.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/MyI18N.h"
#include "platform/Assets.h"
#include "platform/Clock.h"
#include "platform/Host.h"
#include "platform/Log.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/Random.h"

namespace {

namespace fs = std::filesystem;

// A fresh store, device and log file per test, and a singleton rebuilt on first use.
class I18nTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setQuiet(true);
        // Process id and test name together keep parallel runs of the tests out of each other's
        // directories.
        dir_ = fs::temp_directory_path() / ("sb_i18n_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        logPath_ = (dir_ / "log.txt").string();
        Log::openFile(logPath_);
        Log::resetErrorCount();
        // Remembered because a test may point Assets at another directory; TearDown puts it back
        // for the tests that follow.
        savedAssetsDir_ = Assets::dir();
        device(false, "en_US");
        MyI18N::resetForTests();
    }
    void TearDown() override {
        MyI18N::resetForTests();
        Assets::setDir(savedAssetsDir_);
        // With an error code, remove_all reports a failed clean-up there instead of throwing a
        // filesystem error out of TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Swaps the device but passes the same store again, so a stored choice survives the swap. An
    // instance that already exists has made its choice, so call this before the first Instance()
    // or follow it with resetForTests().
    void device(bool chinese, const std::string& language) {
        DeviceInfo d;
        d.deviceId = "test-device-0001";
        d.systemLanguage = language;
        d.systemLanguageIsChinese = chinese;
        Host::install(Host::Services{&clock_, &random_, &store_, d});
    }

    // Returns the whole log so far, for searching for parts of a message. Tests also print it when
    // a search fails.
    std::string logText() const {
        std::ifstream in(logPath_, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    SimulatedClock clock_;
    Random random_{1};
    MemoryKeyValueStore store_;
    fs::path dir_;
    std::string logPath_;
    std::string savedAssetsDir_;
};

// A stored number decides first, 0 for English and 1 for Chinese. Without one, a Chinese device
// starts in Chinese and any other in English, including one whose language is unknown. Looking up
// hero_name_3 shows that the dictionary in use agrees with curLanguage.
TEST_F(I18nTest, StartLanguageFromStoredChoiceElseSystem) {
    struct Case {
        const char* name;
        bool chineseDevice;
        const char* systemLanguage;
        std::optional<int> stored;
        LanguageType expected;
        const char* heroName3;
    };
    const Case cases[] = {
        {"traditional Chinese device", true, "zh_TW", std::nullopt, LanguageType::Chinese, "舞蹈家"},
        {"simplified Chinese device", true, "zh_CN", std::nullopt, LanguageType::Chinese, "舞蹈家"},
        {"French device", false, "fr_FR", std::nullopt, LanguageType::English, "dance"},
        {"unknown system language", false, "", std::nullopt, LanguageType::English, "dance"},
        {"English picked on a Chinese device", true, "zh_CN", 0, LanguageType::English, "dance"},
        {"Chinese picked on a French device", false, "fr_FR", 1, LanguageType::Chinese, "舞蹈家"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The store is shared by all cases, so a choice left by the previous one would override
        // the device under test.
        store_.deleteAll();
        if (c.stored) store_.setInt("LanguageType", *c.stored);
        device(c.chineseDevice, c.systemLanguage);
        MyI18N::resetForTests();

        auto& i18n = MyI18N::Instance();
        EXPECT_EQ(i18n.curLanguage, c.expected);
        EXPECT_EQ(i18n.getLang("hero_name_3"), c.heroName3);
        // The system default is never written back; only a player's pick is.
        EXPECT_EQ(store_.hasKey("LanguageType"), c.stored.has_value());
    }
    EXPECT_EQ(Log::errorCount(), 0);
}

// curLanguage is set directly, which stores nothing. Going through change() would save the choice,
// and the new instance would then come up in Chinese.
TEST_F(I18nTest, InstanceIsMadeOnceUntilReset) {
    auto* first = &MyI18N::Instance();
    EXPECT_EQ(first, &MyI18N::Instance());
    first->curLanguage = LanguageType::Chinese;
    MyI18N::resetForTests();
    EXPECT_EQ(MyI18N::Instance().curLanguage, LanguageType::English);
}

// The device is Chinese on purpose: a bad stored number leads to English and not to the device
// language. The number is left in the store as it was.
TEST_F(I18nTest, UnknownStoredLanguageLogsAndFallsBackToEnglish) {
    store_.setInt("LanguageType", 7);
    device(true, "zh_CN");
    auto& i18n = MyI18N::Instance();

    EXPECT_EQ(Log::errorCount(), 1);
    EXPECT_NE(logText().find("MyI18N  error 7"), std::string::npos) << logText();
    EXPECT_EQ(i18n.curLanguage, LanguageType::English);
    EXPECT_EQ(i18n.getLang("hero_name_3"), "dance");
    EXPECT_EQ(store_.getInt("LanguageType"), 7);
}

// An unknown key comes back as its own text, which makes a missing row visible on screen. The
// static Lang and the member getLang read the same instance, so the switch to Chinese shows in
// both.
TEST_F(I18nTest, LookupReturnsTextKeyOrNothing) {
    auto& i18n = MyI18N::Instance();
    EXPECT_EQ(i18n.getLang("hero_name_3"), "dance");
    EXPECT_EQ(i18n.getLang("no_such_key"), "no_such_key");
    EXPECT_EQ(i18n.getLang(""), "");
    EXPECT_EQ(MyI18N::Lang("tip_yebz"), "Insufficient Balance");
    i18n.change(LanguageType::Chinese);
    EXPECT_EQ(MyI18N::Lang("tip_yebz"), "余额不足");
    EXPECT_EQ(MyI18N::Lang("no_such_key"), "no_such_key");
}

// Rows are put straight into the English dictionary, the current one for this fixture's device, so
// the test does not depend on shipped texts. Arguments may be numbers, strings or a braced list; a
// float is written without padding zeros, and the plus sign in front of -3 belongs to the text.
TEST_F(I18nTest, FormatArgumentsGoIntoNumberedFields) {
    auto& i18n = MyI18N::Instance();
    auto& en = i18n.languageTypeDict[LanguageType::English];
    en["gain"] = "+{0}Gold,+{1}Diamond";
    en["twice"] = "{1} then {0} then {1}";

    EXPECT_EQ(i18n.getLang("gain", 88, 1), "+88Gold,+1Diamond");
    EXPECT_EQ(i18n.getLang("gain", {"8", "2"}), "+8Gold,+2Diamond");
    EXPECT_EQ(i18n.getLang("twice", std::string("a"), "b"), "b then a then b");
    EXPECT_EQ(MyI18N::Lang("gain", -3, 5.5f), "+-3Gold,+5.5Diamond");
    // A key the table lacks comes back as it is, fields and all.
    EXPECT_EQ(i18n.getLang("+{0} missing", 1), "+{0} missing");
    EXPECT_EQ(i18n.getLang("", 1), "");
}

// Fields count from 0, may repeat and may have more than one digit. Doubled braces stand for
// single ones. What cannot be filled, such as an index beyond the arguments or an unclosed brace,
// is kept as written, and a format or width after the index is dropped, so {0,4} gives 7 without
// padding.
TEST_F(I18nTest, FormatFieldRules) {
    struct Case {
        const char* text;
        std::vector<std::string> args;
        const char* expected;
    };
    const Case cases[] = {
        {"Lv {0}", {"12"}, "Lv 12"},
        {"{0}{0}", {"x"}, "xx"},
        {"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
        {"{{0}} is {0}", {"v"}, "{0} is v"},
        {"{1} missing", {"a"}, "{1} missing"},
        {"open { and close }", {"a"}, "open { and close }"},
        {"{x} {0", {"a"}, "{x} {0"},
        {"{0:N0}|{0,4}", {"7"}, "7|7"},
        {"no fields", {}, "no fields"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MyI18N::format(c.text, c.args), c.expected);
    }
}

// The columns are key, Chinese and English. The table mixes both line endings, pads fields, leaves
// blank lines and ends without a line break. Rows with two or four fields are logged and skipped,
// while empty fields still count, so empty|| is a valid row with two empty texts.
TEST_F(I18nTest, ParseTableTrimsSkipsBadRowsAndLetsLaterRowsWin) {
    const std::string table =
        "\r\n"
        "  a | 甲 | Alpha  \r\n"
        "\r\n"
        "   \t\r\n"
        "bad|only two\r\n"
        "too|many|fields|here\r\n"
        "dup|旧|old\r\n"
        "b|乙|Beta\n"
        "dup|新|new\r\n"
        "empty||\r\n"
        "last|末|Last";
    MyI18N::Dict zh, en;
    MyI18N::parseTable(table, zh, en);

    EXPECT_EQ(zh, (MyI18N::Dict{{"a", "甲"}, {"dup", "新"}, {"b", "乙"}, {"empty", ""}, {"last", "末"}}));
    EXPECT_EQ(en,
              (MyI18N::Dict{{"a", "Alpha"}, {"dup", "new"}, {"b", "Beta"}, {"empty", ""}, {"last", "Last"}}));
    // Two rows with a wrong field count and one repeated key. The repeat is logged as an error
    // even though its texts replace the earlier ones; blank lines are not.
    EXPECT_EQ(Log::errorCount(), 3);
    const std::string log = logText();
    EXPECT_NE(log.find("error is not 3:bad|only two"), std::string::npos) << log;
    EXPECT_NE(log.find("error is not 3:too|many|fields|here"), std::string::npos) << log;
    EXPECT_NE(log.find("key 重复dup:dup|新|new"), std::string::npos) << log;
}

// change() has three effects: the dictionary in use, the stored number and the call to the
// listeners.
TEST_F(I18nTest, ChangeSwitchesStoresAndNotifies) {
    device(true, "zh_CN");
    auto& i18n = MyI18N::Instance();
    int raised = 0;
    i18n.changeAction.add([&] { ++raised; });

    i18n.change(LanguageType::English);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(i18n.curLanguage, LanguageType::English);
    EXPECT_EQ(i18n.getLang("shop_equip"), "Equip");
    // The default of -1 tells a stored 0, which is English, from a key that was never written.
    EXPECT_EQ(store_.getInt("LanguageType", -1), 0);

    // The pick outlives the run on a Chinese device.
    MyI18N::resetForTests();
    EXPECT_EQ(MyI18N::Instance().curLanguage, LanguageType::English);
    EXPECT_EQ(MyI18N::Lang("shop_equiped"), "Equipped");

    MyI18N::Instance().change(LanguageType::Chinese);
    EXPECT_EQ(MyI18N::Lang("shop_equiped"), "已装备");
    EXPECT_EQ(store_.getInt("LanguageType", -1), 1);
    EXPECT_EQ(Log::errorCount(), 0);
}

// An unknown language changes neither curLanguage nor the store, yet listeners are still called,
// so a listener must not take the call as proof that the language differs.
TEST_F(I18nTest, ChangeToUnknownLanguageLogsKeepsStateButStillNotifies) {
    auto& i18n = MyI18N::Instance();
    int raised = 0;
    i18n.changeAction.add([&] { ++raised; });

    i18n.change(static_cast<LanguageType>(5));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Log::errorCount(), 1);
    EXPECT_NE(logText().find("change error 5"), std::string::npos) << logText();
    EXPECT_EQ(i18n.curLanguage, LanguageType::English);
    EXPECT_EQ(i18n.getLang("hero_name_3"), "dance");
    EXPECT_FALSE(store_.hasKey("LanguageType"));

    // Without listeners the change is just as safe.
    MyI18N::resetForTests();
    MyI18N::Instance().change(static_cast<LanguageType>(-1));
    EXPECT_NE(logText().find("change error -1"), std::string::npos);
}

// The directory is redirected before the first Instance(), since that is when the table is read.
// Without a table each lookup falls back to its key, also when arguments are given.
TEST_F(I18nTest, MissingTableLogsOnceAndShowsKeys) {
    Assets::setDir((dir_ / "no_assets").string());
    auto& i18n = MyI18N::Instance();

    EXPECT_EQ(Log::errorCount(), 1);
    EXPECT_NE(logText().find("texts/shared.txt"), std::string::npos) << logText();
    EXPECT_EQ(i18n.getLang("hero_name_3"), "hero_name_3");
    EXPECT_EQ(i18n.getLang("tip_yebz", 3), "tip_yebz");
    // Both languages still exist, so picking one works and is kept.
    i18n.change(LanguageType::Chinese);
    EXPECT_EQ(i18n.curLanguage, LanguageType::Chinese);
    EXPECT_EQ(Log::errorCount(), 1);
}

// The table the game ships with.
class SharedTableTest : public I18nTest {
  protected:
    // The base set-up resets the error count before the table is parsed, so a count of 0 later on
    // also means that the shipped table has no malformed or repeated rows.
    void SetUp() override {
        I18nTest::SetUp();
        auto text = Assets::readText("texts/shared.txt");
        ASSERT_TRUE(text.has_value());
        text_ = *text;
        MyI18N::parseTable(text_, zh_, en_);
    }
    std::string text_;
    MyI18N::Dict zh_, en_;
};

// The counts are 9 + 9 + 10 + 10 + 17 + 17 + 3 = 75. Keys are read from the raw text, because the
// parsed dictionaries could not show blank lines, line endings or a repeated row.
TEST_F(SharedTableTest, HasTheSeventyFiveRowsInOrder) {
    std::vector<std::string> expected;
    for (int i = 1; i <= 9; ++i) expected.push_back("build_name_" + std::to_string(i));
    for (int i = 1; i <= 9; ++i) expected.push_back("build_desc_" + std::to_string(i));
    for (int i = 0; i <= 9; ++i) expected.push_back("hero_name_" + std::to_string(i));
    for (int i = 0; i <= 9; ++i) expected.push_back("hero_desc_" + std::to_string(i));
    for (int i = 0; i <= 16; ++i) expected.push_back("item_name_" + std::to_string(i));
    for (int i = 0; i <= 16; ++i) expected.push_back("item_desc_" + std::to_string(i));
    for (const char* k : {"tip_yebz", "shop_equiped", "shop_equip"}) expected.push_back(k);
    ASSERT_EQ(expected.size(), 75u);

    // Stored form: begins with a line break, CR LF throughout, groups apart by one empty line.
    EXPECT_EQ(text_.rfind("\r\n", 0), 0u);
    std::vector<std::string> keys;
    int emptyLines = 0;
    // Starts after the leading line break, which is not one of the six separators between the
    // seven groups.
    std::size_t pos = 2;
    while (pos < text_.size()) {
        const auto lf = text_.find('\n', pos);
        ASSERT_NE(lf, std::string::npos) << "last line has no line break";
        // A line needs at least one character before its line feed; otherwise the look at lf - 1
        // would fall into the previous line.
        ASSERT_GT(lf, pos);
        ASSERT_EQ(text_[lf - 1], '\r') << "bare LF at " << lf;
        // The length leaves out the CR, so a separator line, where lf is pos + 1, gives an empty
        // string.
        const std::string line = text_.substr(pos, lf - 1 - pos);
        if (line.empty()) {
            ++emptyLines;
        } else {
            keys.push_back(line.substr(0, line.find('|')));
        }
        pos = lf + 1;
    }
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(emptyLines, 6);
    EXPECT_EQ(Log::errorCount(), 0);
    EXPECT_EQ(zh_.size(), 75u);
    EXPECT_EQ(en_.size(), 75u);
    for (const auto& [key, text] : zh_) {
        EXPECT_FALSE(text.empty()) << key;
        // Indexing adds an empty text for a key missing in English, so that case fails here as
        // well. The sizes are compared beforehand because such an insertion would change them.
        EXPECT_FALSE(en_[key].empty()) << key;
    }
}

// Whole texts compared byte for byte, so even a harmless-looking edit of one of these rows in the
// table has to be repeated here. Items 14 to 16 share both name and description, and each is
// listed so that none of them can drift from the others.
TEST_F(SharedTableTest, QuotedRowsReadExactly) {
    struct Row {
        const char* key;
        const char* zh;
        const char* en;
    };
    const Row rows[] = {
        {"build_name_1", "水晶", "Crystal"},
        {"build_name_6", "研究所", "Research Inst"},
        {"build_name_8", "魔法阵", "Magic circle"},
        {"build_name_9", "供奉台", "Worship table"},
        {"build_desc_1", "来自宇宙深处的水晶，可以源源不断为你产生金币。",
         "Crystals from the depths of the universe can continuously generate gold coins for you."},
        {"hero_name_1", "小红帽", "Little Red Riding Hood"},
        {"hero_name_3", "舞蹈家", "dance"},
        {"hero_name_4", "淑女", "lady"},
        {"item_name_9", "太空压缩饼干", "Compressed Cookies"},
        {"item_name_12", "蓝色药丸", "Blue Pills"},
        {"item_name_14", "太空垃圾", "Space Junk"},
        {"item_name_15", "太空垃圾", "Space Junk"},
        {"item_name_16", "太空垃圾", "Space Junk"},
        {"item_desc_0", "读书可以使人更充实、丰富，使思想训练，境界提升，改变气质。使用后增加1知识",
         "Reading can enrich and enrich people, train their minds, improve their realm, and change their "
         "temperament. Add 1 knowledge after use"},
        {"item_desc_14", "不能直接使用，需经研究所研究。",
         "Can not be used directly, it needs to be researched by the research institute."},
        {"item_desc_15", "不能直接使用，需经研究所研究。",
         "Can not be used directly, it needs to be researched by the research institute."},
        {"item_desc_16", "不能直接使用，需经研究所研究。",
         "Can not be used directly, it needs to be researched by the research institute."},
        {"tip_yebz", "余额不足", "Insufficient Balance"},
        {"shop_equiped", "已装备", "Equipped"},
        {"shop_equip", "装备", "Equip"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        EXPECT_EQ(zh_[r.key], r.zh);
        EXPECT_EQ(en_[r.key], r.en);
    }
}

// Players learn an item's effect from the last words of its description. Comparing just the ending
// leaves the story part in front free to change.
TEST_F(SharedTableTest, ItemDescriptionsEndWithTheirEffect) {
    auto endsWith = [](const std::string& s, const std::string& tail) {
        // The size check comes first, because the subtraction is unsigned and would wrap for a
        // text shorter than the tail.
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    };
    struct Effect {
        int item;
        const char* zh;
        const char* en;
    };
    const Effect effects[] = {
        {1, "使用后增加1攻击", "Add 1 attack after use"},
        {3, "使用后增加10经验", "Add 10 experience after use"},
        {6, "使用后增加1体力", "Add 1 stamina after use"},
        {8, "使用后增加300经验、2攻击、1勤劳、1强壮",
         "Add 300 experience, 2 attack, 1 diligence and 1 strength after use"},
        {11, "使用后增加10000经验、5勤劳、5强壮、5幸运",
         "Add 10000 experience, 5 diligence, 5 strength and 5 luck after use"},
        {13, "使用后增加5000经验、50攻击、50防御、5幸运",
         "Add 5000 experience, 50 attack, 50 defense and 5 luck after use"},
    };
    for (const auto& e : effects) {
        const std::string key = "item_desc_" + std::to_string(e.item);
        SCOPED_TRACE(key);
        EXPECT_TRUE(endsWith(zh_[key], e.zh)) << zh_[key];
        EXPECT_TRUE(endsWith(en_[key], e.en)) << en_[key];
    }
    // Every usable item tells what it does.
    for (int i = 0; i <= 13; ++i) {
        const std::string key = "item_desc_" + std::to_string(i);
        EXPECT_NE(zh_[key].find("使用后增加"), std::string::npos) << key;
        EXPECT_TRUE(endsWith(en_[key], " after use")) << key;
    }
}

}  // namespace
