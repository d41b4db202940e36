// The folders of src/ include each other only as src/DEPENDENCIES allows: every #include of every source is
// checked against the table, and the table itself against its own rules (no rule folder reaching the
// presentation wholesale, every cycle broken by a `cycle` line with its reason, no stale exception).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// One source file: its path under src/ and the quoted includes it names.
struct Source {
    std::string path;
    std::vector<std::string> includes;
};

// Cuts at the last slash, so core/panels/BoatShopPanel.h gives "core/panels", a folder of its own
// and not part of "core". A path without a slash gives the empty string.
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Strips only spaces and tabs. A blank string returns early, because substr() throws when it
// starts at npos.
std::string trim(const std::string& s) {
    const auto a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t") + 1 - a);
}

std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The table and the check of a set of sources against it. Every problem is one line of `problems`.
class DependencyTable {
  public:
    // Reads the whole table and checks it at once, so `problems` may already hold entries before
    // check() is called. Blank and comment lines are counted in n too, which keeps the reported
    // numbers equal to those of the file.
    explicit DependencyTable(std::istream& in) {
        std::string line;
        int n = 0;
        while (std::getline(in, line)) {
            ++n;
            // The comment goes before parse() looks for the colon, so a '#' inside a reason ends
            // that reason.
            if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
            line = trim(line);
            if (!line.empty()) parse(line, n);
        }
        // This has to wait for the last line: an edge may name a folder that is declared further
        // down.
        checkTable();
    }

    // Takes each include through the tests in order: the file exists, it lies in another folder,
    // it is not presentation seen from rule code, the table has the edge. The first that settles
    // the matter ends it, so an include gives at most one problem. Pass all sources in one call,
    // since an exception not used during the call is reported as stale. The paths in `files` are
    // relative to src/ with forward slashes.
    void check(const std::vector<Source>& sources, const std::set<std::string>& files) {
        std::set<std::pair<std::string, std::string>> usedExceptions;
        for (const Source& s : sources) {
            const std::string from = folderOf(s.path);
            // One problem stands for the whole source here. Its includes are skipped, as an
            // undeclared folder has no rules to hold them against.
            if (!folders_.count(from)) {
                problems.push_back("src/" + s.path + ": its folder \"" + from + "\" is not in the table");
                continue;
            }
            for (const std::string& inc : s.includes) {
                const std::string where = "src/" + s.path + ": #include \"" + inc + "\"";
                // The lookup is exact, so an include must be written from src/ down: "Boat.h"
                // fails even when it stands next to core/Boat.h.
                if (!files.count(inc)) {
                    problems.push_back(where + " names no file under src/");
                    continue;
                }
                const std::string to = folderOf(inc);
                // A folder needs no edge to itself, but core and core/panels count as two folders
                // and do need one.
                if (to == from) continue;
                // This comes before allowed(), so an `allow` edge cannot open the presentation to
                // rule code; only an exception can. The names are compared whole: crew/panels is
                // not caught because crew is listed under `rules`.
                if (presentation_.count(to) && rules_.count(from)) {
                    // The key is the file and the target folder, so one exception covers every
                    // include of that file from that folder.
                    if (exceptions_.count({s.path, to})) {
                        usedExceptions.insert({s.path, to});
                        continue;
                    }
                    problems.push_back(where + " breaks the rule: code of " + from +
                                       " outside a panels/ folder includes nothing from " + to +
                                       " (move the file into " + from + "/panels)");
                    continue;
                }
                if (!allowed(from, to))
                    problems.push_back(where + " breaks the rule: " + from + " may include from " +
                                       allowedList(from) + " only (add the edge to src/DEPENDENCIES " +
                                       "if it is meant)");
            }
        }
        // An exception also counts as unused when its file is gone or was not among the sources.
        for (const auto& e : exceptions_)
            if (!usedExceptions.count(e))
                problems.push_back("src/DEPENDENCIES: exception " + e.first + " -> " + e.second +
                                   " is no longer needed: delete it");
    }

    // Filled by the constructor and then extended by check(). Empty after both means that the
    // table and the sources keep the rules.
    std::vector<std::string> problems;

  private:
    // Splits a line at its first colon into the statement and its reason. "cycle core -> crew :
    // the controller builds the crew" gives the words cycle, core, ->, crew and the text after the
    // colon as the reason. The number n serves only the messages.
    void parse(const std::string& full, int n) {
        std::string line = full, reason;
        if (const auto colon = line.find(':'); colon != std::string::npos) {
            reason = trim(line.substr(colon + 1));
            line = trim(line.substr(0, colon));
        }
        const std::vector<std::string> w = words(line);
        const std::string at = "src/DEPENDENCIES:" + std::to_string(n) + ": ";
        const std::string& kind = w[0];
        // A folder line takes exactly one name. With two it matches no branch and ends up as
        // unreadable.
        if (kind == "folder" && w.size() == 2) {
            folders_.insert(w[1]);
        } else if (kind == "presentation" || kind == "rules") {
            // Several lines of the same kind add up, as the names go into a set.
            for (std::size_t i = 1; i < w.size(); ++i)
                (kind == "rules" ? rules_ : presentation_).insert(w[i]);
        } else if ((kind == "allow" || kind == "cycle" || kind == "exception") && w.size() >= 4 &&
                   w[2] == "->") {
            // The problem is noted but the line still takes effect, so a missing reason does not
            // set off further complaints about missing edges. A reason on an `allow` line is
            // accepted and dropped.
            if (kind != "allow" && reason.empty()) problems.push_back(at + kind + " without its reason");
            // Each word after the arrow is a target of its own: "allow crew -> core platform"
            // gives the edges crew -> core and crew -> platform.
            for (std::size_t i = 3; i < w.size(); ++i) {
                if (kind == "exception") {
                    // The set answers the lookups of check(); the list beside it keeps the line
                    // number for the messages of checkTable().
                    exceptions_.insert({w[1], w[i]});
                    exceptionLines_.push_back({w[1], w[i], at});
                } else {
                    // A cycle edge permits includes just as an allow edge does. The flag only
                    // keeps it out of the cycle search in checkTable().
                    edges_.push_back({w[1], w[i], kind == "cycle", at});
                }
            }
        } else {
            problems.push_back(at + "cannot read \"" + full + "\"");
        }
    }

    // Checks the table against itself, without looking at a source: names, forbidden edges,
    // misplaced exceptions, then cycles. It appends to `problems` and never stops early, so one
    // bad line may be reported for several reasons.
    void checkTable() {
        auto known = [&](const std::string& f, const std::string& at) {
            if (!folders_.count(f)) problems.push_back(at + "unknown folder " + f);
        };
        for (const std::string& f : presentation_) known(f, "src/DEPENDENCIES: presentation: ");
        for (const std::string& f : rules_) known(f, "src/DEPENDENCIES: rules: ");
        for (const Edge& e : edges_) {
            known(e.from, e.at);
            known(e.to, e.at);
            // Cycle edges are held to this as well, so calling an edge a cycle does not get round
            // the rule.
            if (rules_.count(e.from) && presentation_.count(e.to))
                problems.push_back(e.at + e.from + " -> " + e.to +
                                   ": rule code reaches the presentation only file by file, as an exception");
            // rfind(..., 0) == 0 tests for a prefix, so platform/ui belongs to the engine layer
            // too and an edge from platform to platform/ui passes.
            if (e.from.rfind("platform", 0) == 0 && e.to.rfind("platform", 0) != 0)
                problems.push_back(e.at + e.from + " -> " + e.to +
                                   ": the engine layer knows nothing of the game");
        }
        for (const auto& x : exceptionLines_) {
            if (!rules_.count(folderOf(x.file)))
                problems.push_back(x.at + "exception for " + x.file + ", which is not rule code");
            if (!presentation_.count(x.to))
                problems.push_back(x.at + "exception towards " + x.to + ", which is not presentation");
        }
        // Without the cycle lines the allowed edges make no cycle.
        std::map<std::string, std::vector<std::string>> next;
        // In the fixture table this leaves out core -> crew, so crew -> core closes no loop.
        for (const Edge& e : edges_)
            if (!e.cycle) next[e.from].push_back(e.to);
        // A folder not yet seen reads as 0, the value operator[] gives a new entry.
        std::map<std::string, int> state;  // 1 on the path, 2 done
        std::vector<std::string> path;
        // Depth-first search; `path` holds the folders from the start down to f. It is a
        // std::function because the lambda calls itself.
        std::function<void(const std::string&)> visit = [&](const std::string& f) {
            state[f] = 1;
            path.push_back(f);
            // The recursion adds entries to `next` while this loop runs over one of its lists.
            // That works because inserting into a std::map leaves references to other entries
            // valid; an unordered_map or a vector of lists would need another look at this point.
            for (const std::string& t : next[f]) {
                // An edge to a folder still on the path closes a loop. One to a finished folder
                // (2) does not, it is only a second way to the same place.
                if (state[t] == 1) {
                    std::string loop;
                    // Starts at t and leaves out the folders that merely led to it. With "allow
                    // core -> crew" added to the fixture the text is "core -> crew -> core".
                    for (auto it = std::find(path.begin(), path.end(), t); it != path.end(); ++it)
                        loop += *it + " -> ";
                    problems.push_back("src/DEPENDENCIES: the allowed edges make the cycle " + loop + t +
                                       "; list one edge of it as a cycle with its reason");
                } else if (state[t] == 0) {
                    visit(t);
                }
            }
            path.pop_back();
            state[f] = 2;
        };
        for (const std::string& f : folders_)
            if (state[f] == 0) visit(f);
    }

    // Looks at cycle edges as well as allow edges, and only at direct ones: a -> b and b -> c do
    // not permit a -> c.
    bool allowed(const std::string& from, const std::string& to) const {
        for (const Edge& e : edges_)
            if (e.from == from && e.to == to) return true;
        return false;
    }
    // Lists the targets in the order of the table. The text for an empty list is worded to fit in
    // front of the "only" that check() adds.
    std::string allowedList(const std::string& from) const {
        std::string out;
        for (const Edge& e : edges_)
            if (e.from == from) out += (out.empty() ? "" : ", ") + e.to;
        return out.empty() ? "nothing else" : out;
    }

    // `at` is the start of a message, such as "src/DEPENDENCIES:12: ", made while the line number
    // was still known.
    struct Edge {
        std::string from, to;
        bool cycle;
        std::string at;
    };
    struct ExceptionLine {
        std::string file, to, at;
    };
    // presentation_ and rules_ are filled without asking folders_; checkTable() reports the names
    // that were never declared.
    std::set<std::string> folders_, presentation_, rules_;
    std::vector<Edge> edges_;
    std::set<std::pair<std::string, std::string>> exceptions_;
    std::vector<ExceptionLine> exceptionLines_;
};

// Works line by line without running the preprocessor, so both sides of an #if count. Includes in
// angle brackets are left out, and so is a line that starts with //, since the pattern wants the #
// first.
std::vector<std::string> quotedIncludes(std::istream& in) {
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> out;
    std::smatch m;
    for (std::string line; std::getline(in, line);)
        if (std::regex_search(line, m, include)) out.push_back(m[1]);
    return out;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// The checker on a small made-up tree.
std::vector<std::string> checkFixture(const std::string& table, const std::vector<Source>& sources) {
    std::istringstream in(table);
    DependencyTable t(in);
    std::set<std::string> files;
    for (const Source& s : sources) files.insert(s.path);
    // Every included name is taken to exist, so a fixture need not list its headers and cannot
    // produce the "names no file" problem.
    for (const Source& s : sources)
        for (const std::string& i : s.includes) files.insert(i);
    t.check(sources, files);
    return t.problems;
}

// The closing newline matters: tests append further lines to this text. A check against it needs
// core/Settings.cpp including something from ui among its sources, or the exception at the end is
// reported as stale.
const char* kFixtureTable = R"(
folder platform
folder core
folder crew
folder ui
presentation ui
rules core crew
allow crew -> core platform
allow core -> platform
cycle core -> crew : the controller builds the crew
allow ui -> core platform
exception core/Settings.cpp -> ui : not moved yet
)";
}  // namespace

TEST(DependencyTest, EveryIncludeOfTheSourcesFollowsTheTable) {
    const fs::path src = fs::path(SB_SOURCE_DIR) / "src";
    std::ifstream tableFile(src / "DEPENDENCIES");
    ASSERT_TRUE(tableFile) << "src/DEPENDENCIES is missing";
    DependencyTable table(tableFile);
    std::vector<Source> sources;
    std::set<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        if (!e.is_regular_file()) continue;
        const std::string ext = e.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        // generic_string() gives forward slashes on every platform, which folderOf() and the names
        // in the table rely on.
        const std::string rel = fs::relative(e.path(), src).generic_string();
        files.insert(rel);
        // A file directly in src/ has no folder to look up. It may be included, but its own
        // includes are not checked.
        if (rel.find('/') == std::string::npos) continue;
        std::ifstream in(e.path());
        sources.push_back({rel, quotedIncludes(in)});
    }
    // Without this a walk that found almost nothing would pass, having checked nothing.
    ASSERT_GT(sources.size(), 50u);
    table.check(sources, files);
    EXPECT_TRUE(table.problems.empty()) << joined(table.problems);
}

TEST(DependencyTest, TheCheckNamesTheFileTheIncludeAndTheRule) {
    struct Case {
        Source source;
        std::string problem;  // "" when the include is fine
    };
    const std::vector<Case> cases{
        {{"crew/Hero.cpp", {"core/Boat.h", "crew/Hero.h", "platform/Log.h"}}, ""},
        {{"crew/Hero.cpp", {"ui/OpenUI.h"}},
         "src/crew/Hero.cpp: #include \"ui/OpenUI.h\" breaks the rule: code of crew outside a panels/ folder "
         "includes nothing from ui (move the file into crew/panels)"},
        {{"platform/Log.cpp", {"core/Boat.h"}},
         "src/platform/Log.cpp: #include \"core/Boat.h\" breaks the rule: platform may include from nothing "
         "else only (add the edge to src/DEPENDENCIES if it is meant)"},
        {{"ui/Panel.cpp", {"crew/Hero.h"}},
         "src/ui/Panel.cpp: #include \"crew/Hero.h\" breaks the rule: ui may include from core, platform "
         "only "
         "(add the edge to src/DEPENDENCIES if it is meant)"},
        {{"rewards/Box.cpp", {}}, "src/rewards/Box.cpp: its folder \"rewards\" is not in the table"},
    };
    for (const Case& c : cases) {
        // The exception is used, so it never shows up here.
        const auto problems = checkFixture(kFixtureTable, {c.source, {"core/Settings.cpp", {"ui/OpenUI.h"}}});
        // The whole text is compared, so a second, unexpected problem fails the case too. joined()
        // ends each problem with a newline, hence the one added here.
        EXPECT_EQ(joined(problems), c.problem.empty() ? "" : c.problem + "\n") << c.source.path;
    }
}

TEST(DependencyTest, TheTableItselfIsChecked) {
    // `extra` is appended to the fixture table and `problem` need only occur somewhere in the
    // result, because one line can break several rules: "allow platform -> core" also closes a
    // cycle with core -> platform.
    struct Case {
        std::string extra;
        std::string problem;
    };
    const std::vector<Case> cases{
        // A cycle needs one of its edges listed as a cycle, with its reason.
        {"allow core -> crew\n", "the allowed edges make the cycle"},
        {"cycle ui -> crew\n", "cycle without its reason"},
        // Rule code does not get the presentation wholesale.
        {"allow crew -> ui\n", "crew -> ui: rule code reaches the presentation only file by file"},
        {"allow platform -> core\n", "the engine layer knows nothing of the game"},
        {"allow crew -> nowhere\n", "unknown folder nowhere"},
        {"exception core/Other.cpp -> ui : never used\n",
         "exception core/Other.cpp -> ui is no longer needed: delete it"},
        {"exception ui/Menu.cpp -> ui : not rule code\n",
         "exception for ui/Menu.cpp, which is not rule code"},
    };
    for (const Case& c : cases) {
        const std::string problems = joined(
            checkFixture(std::string(kFixtureTable) + c.extra, {{"core/Settings.cpp", {"ui/OpenUI.h"}}}));
        EXPECT_NE(problems.find(c.problem), std::string::npos) << c.extra << "gave:\n" << problems;
    }
}

// The table the game ships with keeps only the cycles the game forces, and rule code never reaches the
// presentation, not even file by file.
TEST(DependencyTest, TheGameKeepsAtMostTheForcedCycles) {
    std::ifstream in(fs::path(SB_SOURCE_DIR) / "src" / "DEPENDENCIES");
    ASSERT_TRUE(in);
    int cycles = 0;
    std::vector<std::string> exceptions;
    for (std::string line; std::getline(in, line);) {
        const auto w = words(line.substr(0, line.find('#')));
        if (w.empty()) continue;
        // Counts lines, not edges: a cycle line with two targets is one.
        if (w[0] == "cycle") ++cycles;
        if (w[0] == "exception") exceptions.push_back(line);
    }
    EXPECT_LE(cycles, 3);
    // front() is reached only when the list is not empty, as gtest evaluates the streamed message
    // only on failure.
    EXPECT_TRUE(exceptions.empty()) << exceptions.front();
}

// The rules library as the build made it (rules_library.txt, written by CMake): none of its sources lies in
// a presentation folder or a panels/ folder or includes SDL, and its link line names no SDL and no
// interface library. That it links on its own, every object included, is the target rules_link_check.
TEST(DependencyTest, TheRulesLibraryHoldsAndLinksNoInterfaceCode) {
    std::ifstream in(fs::path(SB_BUILD_DIR) / "rules_library.txt");
    ASSERT_TRUE(in) << "rules_library.txt is written when the build is configured";
    std::string sourcesLine, linkLine;
    std::getline(in, sourcesLine);
    std::getline(in, linkLine);
    // The two prefixes are 9 and 6 characters long, the offsets cut off below before the lines are
    // split into words.
    ASSERT_EQ(sourcesLine.rfind("sources: ", 0), 0u);
    ASSERT_EQ(linkLine.rfind("link: ", 0), 0u);

    // The slash at the end makes the rest of each path start with its folder name, as the prefix
    // tests below expect.
    const std::string srcRoot = (fs::path(SB_SOURCE_DIR) / "src").generic_string() + "/";
    const std::vector<std::string> sources = words(sourcesLine.substr(9));
    ASSERT_GT(sources.size(), 50u);
    for (const std::string& s : sources) {
        ASSERT_EQ(s.rfind(srcRoot, 0), 0u) << s;
        const std::string rel = s.substr(srcRoot.size());
        for (const char* folder : {"ui/", "platform/ui/", "view/", "app/"})
            EXPECT_NE(rel.rfind(folder, 0), 0u) << rel << " is interface code";
        EXPECT_EQ(rel.find("/panels/"), std::string::npos) << rel << " is a panel";
        std::ifstream file(s);
        std::stringstream text;
        text << file.rdbuf();
        // Matches both forms of include and any header whose path begins with SDL, but only in the
        // source itself, not in the headers it pulls in.
        static const std::regex sdl("#include\\s*[<\"]SDL");
        EXPECT_FALSE(std::regex_search(text.str(), sdl)) << rel << " includes SDL";
    }
    for (const std::string& lib : words(linkLine.substr(6))) {
        EXPECT_EQ(lib.find("SDL"), std::string::npos) << lib;
        EXPECT_EQ(lib.find("sb_interface"), std::string::npos) << lib;
        EXPECT_EQ(lib.find("sb_game"), std::string::npos) << lib;
    }
}
