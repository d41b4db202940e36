// Panels change the game only through commands: no source under a panels/ folder calls the wallet or the
// save, or writes the save record. The check reads every statement of every panel source (comments and
// string literals left out) and fails naming the file, the line and what it does; a fixture of faulty and
// harmless lines shows what it catches.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// The source without comments and with string and character literals emptied, line breaks kept.
std::string code(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
            if (i < text.size()) out += '\n';
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            for (i += 2; i + 1 < text.size() && !(text[i] == '*' && text[i + 1] == '/'); ++i)
                if (text[i] == '\n') out += '\n';
            ++i;
        } else if (c == '"' || c == '\'') {
            out += c;
            for (++i; i < text.size() && text[i] != c; ++i)
                if (text[i] == '\\') ++i;
            out += c;
        } else {
            out += c;
        }
    }
    return out;
}

const std::regex& walletCall() {
    static const std::regex r(
        R"(\b(AddMoney|AddDiamond|AddIron|CostMoney|CostDiamond|CostIron|Cost|AddMoneyAndDiamond|saveData|)"
        R"(markDirty|flushIfDirty|saveBeforeQuit|resetSaveInfo)\s*\()");
    return r;
}

// A reference or pointer to a record type, or a shared pointer to one, not to const.
const std::regex& recordHandle() {
    static const std::regex r(
        R"(((?:\bconst\s+)?)(?:std::)?(?:(?:vector|shared_ptr)\s*<\s*)?(SaveDataPo|BuildPo|BuildPanelPo|HeroPo|)"
        R"(GameAddPo|BagItemPo|AchiDataPo|AchiPo)\b\s*>?\s*([&*]|>))");
    return r;
}

const std::regex& mutatingCall() {
    static const std::regex r(R"(\.\s*(push_back|emplace_back|erase|insert|clear|pop_back|resize|swap)\s*\()");
    return r;
}

// A plain or compound assignment (not a comparison).
const std::regex& assignment() {
    static const std::regex r(R"((^|[^=!<>+\-*/%&|^])([+\-*/%&|^]?=)(?!=))");
    return r;
}

// What is wrong with one statement of a panel, or "".
std::string fault(const std::string& s) {
    if (std::regex_search(s, walletCall())) return "calls the wallet or the save";
    for (std::sregex_iterator it(s.begin(), s.end(), recordHandle()), end; it != end; ++it) {
        const bool isConst = !(*it)[1].str().empty();
        const std::string tail = (*it)[3];
        // A shared pointer or vector by value is a copy only when it is no handle: `shared_ptr<HeroPo>`
        // shares the record itself.
        const bool shares = tail == ">" && (*it)[0].str().find("shared_ptr") != std::string::npos;
        if (!isConst && (tail == "&" || tail == "*" || shares)) return "holds a record it can change";
    }
    const bool record = s.find("saveDataPo") != std::string::npos;
    // Through a pointer: a machine's or crew member's own record (a value named ...Po is a copy).
    const std::regex recordMember(R"(\b\w+Po\s*->\s*\w+)");
    const bool subRecord = std::regex_search(s, recordMember);
    if (record || subRecord) {
        if (std::regex_search(s, std::regex(R"(\bauto\s*[&*])")) &&
            !std::regex_search(s, std::regex(R"(\bconst\s+auto\s*[&*])")))
            return "holds a record it can change";
        if (s.find("++") != std::string::npos || s.find("--") != std::string::npos ||
            std::regex_search(s, mutatingCall()))
            return "writes the save record";
        std::smatch m;
        if (std::regex_search(s, m, assignment())) {
            const std::string lhs = s.substr(0, static_cast<std::size_t>(m.position(0)));
            if (lhs.find("saveDataPo") != std::string::npos ||
                std::regex_search(lhs, recordMember))
                return "writes the save record";
        }
    }
    return "";
}

// Every fault of a source as "file:line: what", one per statement.
std::vector<std::string> faults(const std::string& file, const std::string& text) {
    std::vector<std::string> out;
    const std::string c = code(text);
    std::size_t start = 0;
    int line = 1;
    int startLine = 1;
    for (std::size_t i = 0; i <= c.size(); ++i) {
        if (i == c.size() || c[i] == ';' || c[i] == '{' || c[i] == '}') {
            const std::string statement = c.substr(start, i - start);
            const std::string why = fault(statement);
            if (!why.empty()) {
                // The line of the statement's first word.
                int at = startLine;
                for (std::size_t k = 0; k < statement.size() && std::isspace(static_cast<unsigned char>(statement[k]));
                     ++k)
                    if (statement[k] == '\n') ++at;
                out.push_back(file + ":" + std::to_string(at) + ": " + why);
            }
            start = i + 1;
            startLine = line;
        }
        if (i < c.size() && c[i] == '\n') ++line;
    }
    return out;
}
}  // namespace

TEST(PanelCommandsTest, NoPanelCallsTheWalletOrWritesTheRecord) {
    const fs::path src = fs::path(SB_SOURCE_DIR) / "src";
    int scanned = 0;
    std::vector<std::string> problems;
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        const std::string rel = fs::relative(e.path(), src).generic_string();
        if (!e.is_regular_file() || rel.find("/panels/") == std::string::npos) continue;
        const std::string ext = e.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(e.path());
        std::stringstream text;
        text << in.rdbuf();
        for (const std::string& p : faults(rel, text.str())) problems.push_back(p);
        ++scanned;
    }
    EXPECT_GT(scanned, 40);
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    EXPECT_TRUE(problems.empty()) << "a panel must run a command instead:\n" << all;
}

TEST(PanelCommandsTest, TheCheckCatchesWhatItShouldAndNothingElse) {
    const struct {
        const char* line;
        const char* fault;
    } cases[] = {
        {"DataManager::instance->AddMoney(g);", "calls the wallet or the save"},
        {"if (!dm->Cost(p.money, p.diamond, p.iron)) {", "calls the wallet or the save"},
        {"dm.saveData();", "calls the wallet or the save"},
        {"dm->saveDataPo->boatMaxFloor += 1;", "writes the save record"},
        {"DataManager::instance->saveDataPo->isFirst = 1;", "writes the save record"},
        {"dm.saveDataPo->heroPoList.push_back(record);", "writes the save record"},
        {"++DataManager::instance->saveDataPo->sign_times;", "writes the save record"},
        {"m->buildPo->level = 3;", "writes the save record"},
        {"hero->heroPo->exp += 300;", "writes the save record"},
        {"SaveDataPo& rec = *DataManager::instance->saveDataPo;", "holds a record it can change"},
        {"auto& bag = dm.saveDataPo->bagItemPoList;", "holds a record it can change"},
        {"std::vector<BagItemPo>& bag = list;", "holds a record it can change"},
        {"std::shared_ptr<HeroPo> record = heroSelect->heroPo;", "holds a record it can change"},
        {"AchiPo& achiPo() const;", "holds a record it can change"},
        // Reading is fine.
        {"const SaveDataPo& rec = *DataManager::instance->saveDataPo;", ""},
        {"const std::vector<BagItemPo>& bag = DataManager::instance->saveDataPo->bagItemPoList;", ""},
        {"const int32_t maxFloor = dm->saveDataPo->boatMaxFloor;", ""},
        {"if (dm->saveDataPo->boatMaxFloor == kTopFloor) return;", ""},
        {"buyButton->interactable = r.money >= price;", ""},
        {"const int32_t have = buildPanelPo ? buildPanelPo->haveCount : 0;", ""},
        {"BagItemPo record;", ""},
        {"bagItemPo.itemType = itemType;", ""},  // a cell's own copy
        {"const CommandResult r = CommandExecutor::run(BuyFloorCommand());", ""},
        {"refreshDesc->text = MyI18N::format(cost, {std::to_string(RecruitTerms::kRefreshCost)});", ""},
        // Comments and texts are no code.
        {"// dm.saveData() is the command's part", ""},
        {"label->text = \"AddMoney(1000)\";", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::vector<std::string> found = faults("src/x/panels/X.cpp", std::string("\n") + c.line + "\n");
        if (*c.fault) {
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(found[0], std::string("src/x/panels/X.cpp:2: ") + c.fault);
        } else {
            EXPECT_TRUE(found.empty()) << found.front();
        }
    }
}
