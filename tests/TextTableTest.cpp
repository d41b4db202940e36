// The player's texts live in the text tables under assets/texts, looked up by key: no source file under
// src/ spells a Chinese text itself, every key the sources name is in the game's text table, and the
// table's escapes give back the exact bytes the panels show.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameTexts.h"
#include "core/MyI18N.h"
#include "platform/Assets.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {
// A string literal found in a source: its text between the quotes, as written, and its line.
struct Literal {
    std::string text;
    int line = 0;
};

// The string literals of a C++ source, comments and character literals skipped; raw strings are read up
// to their own delimiter.
std::vector<Literal> stringLiterals(const std::string& src) {
    std::vector<Literal> out;
    int line = 1;
    std::size_t i = 0;
    auto advance = [&](std::size_t to) {
        for (; i < to && i < src.size(); ++i)
            if (src[i] == '\n') ++line;
    };
    while (i < src.size()) {
        const char c = src[i];
        if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
            const auto end = src.find('\n', i);
            advance(end == std::string::npos ? src.size() : end);
        } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '*') {
            const auto end = src.find("*/", i + 2);
            advance(end == std::string::npos ? src.size() : end + 2);
        } else if (c == 'R' && i + 1 < src.size() && src[i + 1] == '"' &&
                   (i == 0 || !(std::isalnum(static_cast<unsigned char>(src[i - 1])) || src[i - 1] == '_'))) {
            const auto open = src.find('(', i + 2);
            const std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
            const auto end = src.find(close, open);
            const int at = line;
            const std::size_t stop = end == std::string::npos ? src.size() : end + close.size();
            out.push_back(
                {src.substr(open + 1, (end == std::string::npos ? src.size() : end) - open - 1), at});
            advance(stop);
        } else if (c == '"' || c == '\'') {
            std::size_t j = i + 1;
            while (j < src.size() && src[j] != c && src[j] != '\n') j += src[j] == '\\' ? 2 : 1;
            if (c == '"') out.push_back({src.substr(i + 1, j - i - 1), line});
            advance(j + 1);
        } else {
            ++i;
            if (c == '\n') ++line;
        }
    }
    return out;
}

// Chinese characters and the Chinese (full-width) punctuation, in UTF-8.
bool hasChinese(const std::string& s) {
    for (std::size_t i = 0; i + 2 < s.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        if ((b0 & 0xF0) != 0xE0) continue;
        const unsigned cp = ((b0 & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6) |
                            (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
        if ((cp >= 0x3000 && cp <= 0x303F) || (cp >= 0x3400 && cp <= 0x9FFF) ||
            (cp >= 0xFF00 && cp <= 0xFFEF))
            return true;
    }
    return false;
}

// A name rather than a text: the inherited identifiers with Chinese characters (`textPrefab_升级`,
// `zhuanButton转职`, `dj_敌军`), written as they are where world data, widget names or the snapshot use them.
bool isIdentifier(const std::string& s) {
    static const std::regex id("^[A-Za-z_][A-Za-z0-9_\\x80-\\xFF]*$");
    bool ascii = false;
    for (char ch : s) ascii = ascii || std::isalpha(static_cast<unsigned char>(ch));
    return ascii && std::regex_match(s, id);
}

// Literals that stay where they are, each with its reason: names of world objects and lines of the log
// (neither is shown to the player as a text), and the settings panel's own little table.
struct Allowed {
    const char* file;
    const char* text;
    const char* reason;
};
const Allowed kAllowed[] = {
    {"app/WorldAssembly.cpp", "出口", "the floor's exit object is named so in the world tree"},
    {"core/BoatFloor.cpp", "出口", "finds the exit object by its name"},
    {"core/BoatFloor.cpp", "需要设置 出口", "log line"},
    {"core/MyI18N.cpp", "key 重复", "log line of the table parser"},
    {"crew/HeroUtils2.cpp", "没有床", "log line"},
    {"core/panels/SetttingUI.h", "setting|设置|Setting\\r\\n", "the settings panel's own text table"},
    {"core/panels/SetttingUI.h", "music|音乐|Music\\r\\n", "the settings panel's own text table"},
    {"core/panels/SetttingUI.h", "sound|声音|Sound\\r\\n", "the settings panel's own text table"},
};

bool allowed(const std::string& file, const std::string& text) {
    for (const Allowed& a : kAllowed)
        if (file == a.file && text == a.text) return true;
    return false;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::pair<std::string, std::string>> sources() {
    std::vector<std::pair<std::string, std::string>> out;
    const fs::path root = fs::path(SB_SOURCE_DIR) / "src";
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const auto ext = e.path().extension();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        out.emplace_back(fs::relative(e.path(), root).generic_string(), readFile(e.path()));
    }
    return out;
}
}  // namespace

TEST(TextTableTest, LexerFindsStringLiteralsOutsideComments) {
    const std::string src =
        "// \"注释\"\n"
        "/* \"块\" */ const char* a = \"文字\";\n"
        "char q = '\"'; auto b = R\"x(原\"始)x\"; auto c = \"esc\\\"中\";\n";
    std::vector<std::string> found;
    for (const Literal& l : stringLiterals(src)) found.push_back(l.text);
    EXPECT_EQ(found, (std::vector<std::string>{"文字", "原\"始", "esc\\\"中"}));
    EXPECT_TRUE(hasChinese("A：")) << "full-width punctuation counts";
    EXPECT_FALSE(hasChinese("×Gold é"));
    EXPECT_TRUE(isIdentifier("textPrefab_升级"));
    EXPECT_FALSE(isIdentifier("出口"));
    EXPECT_FALSE(isIdentifier("+{0}金币"));
}

TEST(TextTableTest, NoChineseTextInTheSources) {
    std::vector<std::string> problems;
    std::set<std::string> usedAllowances;
    for (const auto& [file, text] : sources()) {
        for (const Literal& l : stringLiterals(text)) {
            if (!hasChinese(l.text) || isIdentifier(l.text)) continue;
            if (allowed(file, l.text)) {
                usedAllowances.insert(file + "|" + l.text);
                continue;
            }
            problems.push_back(file + ":" + std::to_string(l.line) + ": \"" + l.text +
                               "\" belongs in assets/texts/interface.txt, looked up with GameTexts");
        }
    }
    for (const Allowed& a : kAllowed) {
        if (!usedAllowances.count(std::string(a.file) + "|" + a.text))
            problems.push_back(std::string("allowance no longer needed: ") + a.file + " \"" + a.text + "\"");
    }
    EXPECT_TRUE(problems.empty()) << [&] {
        std::string s;
        for (const auto& p : problems) s += p + "\n";
        return s;
    }();
}

class GameTextsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setQuiet(true);
        Log::resetErrorCount();
        Assets::setDir(SB_SOURCE_DIR "/assets");
    }
};

TEST_F(GameTextsTest, EveryKeyTheSourcesNameIsInTheTable) {
    auto table = Assets::readText(GameTexts::kTablePath);
    ASSERT_TRUE(table.has_value());
    MyI18N::Dict zh, en;
    MyI18N::parseTable(*table, zh, en);
    EXPECT_EQ(Log::errorCount(), 0) << "malformed or repeated rows";
    for (const auto& [key, text] : zh) {
        EXPECT_FALSE(text.empty()) << key;
        EXPECT_FALSE(en.at(key).empty()) << key;
    }
    // Whole keys only: a key built from a prefix and a number ("debug_button_" + i) is not checked here.
    static const std::regex call("GameTexts::(?:get|format)\\(\"([A-Za-z0-9_]+)\"\\s*[,)]");
    for (const auto& [file, text] : sources()) {
        for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
            EXPECT_TRUE(zh.count((*it)[1].str())) << file << " names the missing text " << (*it)[1].str();
        }
    }
}

TEST_F(GameTextsTest, EscapesGiveTheExactBytes) {
    struct Case {
        const char* field;
        const char* text;
    };
    const Case cases[] = {
        {"a\\r\\nb", "a\r\nb"},       {":\\s", ": "},   {"\\\\n", "\\n"},
        {"50%（{0}）", "50%（{0}）"}, {"x\\q", "x\\q"}, {"end\\", "end\\"},
    };
    for (const Case& c : cases) EXPECT_EQ(GameTexts::unescape(c.field), c.text) << c.field;

    // Rows as the panels show them, in both languages.
    EXPECT_EQ(GameTexts::get("hover_count_sep", false), ": ");
    EXPECT_EQ(GameTexts::get("hover_count_sep", true), "：");
    EXPECT_EQ(GameTexts::get("house_ad_title", false), "Aboard the Starboat: ");
    EXPECT_EQ(GameTexts::format("machine_gain_2", true, {"1", "25", "5"}),
              "每次工作将获得：<color=gray>1铁锭</color>。\r\n升到25级，收益将增加5%");
    EXPECT_EQ(GameTexts::format("build_have", false, {"3"}), "Have3");
    EXPECT_EQ(GameTexts::format("build_have", true, {"3"}), "拥有3个");
    EXPECT_EQ(Log::errorCount(), 0);
}

TEST_F(GameTextsTest, AMissingKeyShowsItselfAndIsLoggedOnce) {
    EXPECT_EQ(GameTexts::get("no_such_text", true), "no_such_text");
    EXPECT_EQ(GameTexts::get("no_such_text", false), "no_such_text");
    EXPECT_EQ(Log::errorCount(), 1);
}
