/*
 * Checks how the program finds its data directory, its device identifier and the user's language.
 * Each is a chain of sources in which the first usable one wins, so the tests fill the sources in
 * different combinations and compare the choice. Files live in a TempDir that is removed
 * afterwards, and environment variables are changed through EnvOverride, which restores them at
 * the end of its scope. Both keep a test from depending on the machine it runs on or leaving
 * traces there.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>

#include "platform/DataDirectory.h"
#include "platform/DeviceIdentity.h"
#include "platform/Log.h"
#include "platform/SystemLanguage.h"

namespace fs = std::filesystem;

namespace {
// A fresh directory for the lifetime of the object. Its random name keeps parallel runs apart.
class TempDir {
  public:
    TempDir() {
        std::random_device rd;
        path_ =
            fs::temp_directory_path() / ("starboat-device-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        // The overload with an error code does not throw on a file system error; an exception
        // leaving a destructor would end the whole test program.
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    // Builds a path and creates nothing, so it also serves for files that are meant to be absent.
    std::string file(const std::string& name) const { return (path_ / name).string(); }

  private:
    fs::path path_;
};

// Sets (or unsets, with nullopt) an environment variable for the scope and puts the old value back.
class EnvOverride {
  public:
    EnvOverride(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied into a string at once, since the pointer from getenv may no longer be valid after
        // setenv or unsetenv. No value at all is remembered as nullopt, apart from an empty one.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~EnvOverride() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would restore the variable a second time, possibly after someone else had changed it.
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

  private:
    // Holds the pointer, not a copy, so the name must outlive the object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

void writeFile(const std::string& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on file before the
    // next line reads it. Existing content is replaced.
    std::ofstream(path) << text;
}

// The option is taken as it is, even a relative one, while the other two get a starboat folder
// added. XDG_DATA_HOME counts if it is an absolute path; empty or relative values fall through to
// HOME.
TEST(DataDirectory, ResolvesOptionThenXdgThenHome) {
    const std::nullopt_t unset = std::nullopt;
    const struct {
        const char* name;
        std::string option;
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        std::string expected;
    } cases[] = {
        {"option wins", "/opt/saves", "/xdg", "/home/u", "/opt/saves"},
        {"option wins without env", "rel/dir", unset, unset, "rel/dir"},
        {"xdg", "", "/xdg", "/home/u", "/xdg/starboat"},
        {"empty xdg falls to home", "", "", "/home/u", "/home/u/.local/share/starboat"},
        {"unset xdg falls to home", "", unset, "/home/u", "/home/u/.local/share/starboat"},
        {"relative xdg is ignored", "", "rel/xdg", "/home/u", "/home/u/.local/share/starboat"},
        {"dot xdg is ignored", "", "./xdg", "/home/u", "/home/u/.local/share/starboat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both overrides end with the loop pass, so the next case starts from the real environment
        // again.
        EnvOverride xdg("XDG_DATA_HOME", c.xdg);
        EnvOverride home("HOME", c.home);
        EXPECT_EQ(DataDirectory::resolve(c.option), c.expected);
    }
    // With neither set there is still somewhere to go.
    EnvOverride xdg("XDG_DATA_HOME", std::nullopt);
    EnvOverride home("HOME", std::nullopt);
    EXPECT_FALSE(DataDirectory::resolve("").empty());
}

TEST(DataDirectory, EnsureCreatesParentsAndRefusesFiles) {
    TempDir tmp;
    std::string err;
    const std::string nested = tmp.file("a/b/starboat");
    EXPECT_TRUE(DataDirectory::ensure(nested, &err)) << err;
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_TRUE(DataDirectory::ensure(nested, &err)) << err;  // a second run finds it there

    writeFile(tmp.file("file"), "x");
    // Three ways to fail: the path is a file, its parent is a file, or it is empty.
    for (const std::string& bad : {tmp.file("file"), tmp.file("file/sub"), std::string()}) {
        SCOPED_TRACE(bad);
        err.clear();
        EXPECT_FALSE(DataDirectory::ensure(bad, &err));
        EXPECT_FALSE(err.empty());
    }
    // The message is optional; a null pointer must be accepted on failure as well.
    EXPECT_FALSE(DataDirectory::ensure(tmp.file("file"), nullptr));
}

class DeviceIdentityTest : public ::testing::Test {
  protected:
    // Must stay first, because the paths below are built from it in declaration order. The test
    // framework makes a new fixture for each test, so identifiers kept by one are not seen by
    // another.
    TempDir tmp;
    std::string dataDir = tmp.file("data");
    std::string machineId = tmp.file("machine-id");
    // Where the identifier is expected to be stored inside the data directory.
    std::string kept = (fs::path(dataDir) / "device-id").string();

    // A generated identifier is 32 lower-case hex digits; upper case would fail.
    static bool isGenerated(const std::string& id) {
        return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
    }
};

TEST_F(DeviceIdentityTest, OptionThenMachineIdThenKeptIdentifier) {
    writeFile(machineId, "  4f2a9c01e3\t\nsecond line\n");
    // The fixture names the data directory without creating it, and writeFile makes no folders.
    fs::create_directories(dataDir);
    writeFile(kept, "kept-one\n");
    EXPECT_EQ(DeviceIdentity::resolve("cli-id", dataDir, machineId), "cli-id");
    // The first line counts, with the blanks around it removed.
    EXPECT_EQ(DeviceIdentity::resolve("", dataDir, machineId), "4f2a9c01e3");
    // A machine-id file holding nothing but blanks is treated like a missing one.
    writeFile(machineId, " \n");
    EXPECT_EQ(DeviceIdentity::resolve("", dataDir, machineId), "kept-one");
    EXPECT_EQ(DeviceIdentity::resolve("", dataDir, tmp.file("absent")), "kept-one");
}

TEST_F(DeviceIdentityTest, GeneratedIdentifierIsKeptAndReadBack) {
    Log::setQuiet(true);
    Log::resetErrorCount();
    const std::string first = DeviceIdentity::resolve("", dataDir, tmp.file("absent"));
    EXPECT_TRUE(isGenerated(first)) << first;
    EXPECT_TRUE(fs::exists(kept));
    // The second call has to read the kept file, since a newly generated value would differ.
    EXPECT_EQ(DeviceIdentity::resolve("", dataDir, tmp.file("absent")), first);
    EXPECT_EQ(DeviceIdentity::resolve("", dataDir, machineId), first);  // machine-id missing too

    // Another data directory is another install: a different identifier.
    const std::string other = DeviceIdentity::resolve("", tmp.file("other"), tmp.file("absent"));
    EXPECT_TRUE(isGenerated(other));
    EXPECT_NE(other, first);
    EXPECT_EQ(Log::errorCount(), 0);

    // Where it cannot be kept it is still given, and the failure is logged.
    writeFile(tmp.file("blocker"), "x");
    // The parent is a regular file, so the directory cannot be created. The caller still gets an
    // identifier, at the cost of one logged error.
    const std::string unkept = DeviceIdentity::resolve("", tmp.file("blocker/data"), tmp.file("absent"));
    EXPECT_TRUE(isGenerated(unkept));
    EXPECT_EQ(Log::errorCount(), 1);
    Log::setQuiet(false);
}

// The part before the first separator (_ . - or @) is compared as a whole and without regard to
// case. So "zhx_CN" is not Chinese although it starts with zh, and neither is "en_ZH", where the
// letters stand in the country part.
TEST(SystemLanguage, LanguagePartDecidesChinese) {
    const struct {
        const char* locale;
        bool chinese;
    } cases[] = {
        {"zh", true},           {"zh_CN", true},      {"zh_TW", true},   {"zh_HK", true},    {"zh_SG", true},
        {"zh_CN.UTF-8", true},  {"zh_TW.Big5", true}, {"zh-Hans", true}, {"zh@latin", true}, {"ZH_cn", true},
        {"fr_FR.UTF-8", false}, {"en_US", false},     {"", false},       {"C", false},       {"POSIX", false},
        {"C.UTF-8", false},     {"zhx_CN", false},    {"z", false},      {"en_ZH", false},
    };
    for (const auto& c : cases) EXPECT_EQ(SystemLanguage::isChinese(c.locale), c.chinese) << c.locale;
}

// The order is LC_ALL, LC_MESSAGES, LANG, with null and empty both passed over. "C" is a real
// value and wins over a later zh_CN.
TEST(SystemLanguage, FirstNonEmptyVariableWins) {
    const struct {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    } cases[] = {
        {"zh_CN.UTF-8", "en_US", "fr_FR", "zh_CN.UTF-8"},
        {nullptr, "en_US", "zh_CN", "en_US"},
        {"", "", "zh_TW", "zh_TW"},
        {"C", nullptr, "zh_CN", "C"},
        {nullptr, nullptr, nullptr, ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(SystemLanguage::detectFrom(c.lcAll, c.lcMessages, c.lang), c.expected);
    }
    // LANGUAGE is cleared too, because detect() would otherwise pick up the list of whoever runs
    // the test.
    EnvOverride language("LANGUAGE", std::nullopt);
    EnvOverride all("LC_ALL", "");
    EnvOverride messages("LC_MESSAGES", std::nullopt);
    EnvOverride lang("LANG", "zh_HK.UTF-8");
    EXPECT_EQ(SystemLanguage::detect(), "zh_HK.UTF-8");
}

// The form with four arguments takes a colon-separated list first. "fr:de:zh_TW" gives zh_TW, as
// fr and de have no texts; a list with no match, or with empty entries like "::", leaves the
// choice to the locale variables.
TEST(SystemLanguage, LanguageListComesFirstAndSkipsLanguagesWithoutTexts) {
    const struct {
        const char* language;
        const char* lcAll;
        const char* lang;
        const char* expected;
    } cases[] = {
        {"zh_CN:en", nullptr, "en_US.UTF-8", "zh_CN"},
        {"en:zh_CN", nullptr, "zh_CN.UTF-8", "en"},
        {"fr:de:zh_TW", nullptr, "en_US", "zh_TW"},
        {"fr:de", nullptr, "zh_CN.UTF-8", "zh_CN.UTF-8"},  // nothing the game has: the locale decides
        {"", "en_US", "zh_CN", "en_US"},
        {nullptr, nullptr, "zh_CN", "zh_CN"},
        {"zh_CN", "en_US.UTF-8", "en_US", "zh_CN"},
        {"::", nullptr, "en_GB", "en_GB"},
    };
    for (const auto& c : cases) {
        // A null pointer gets a readable label for the trace.
        SCOPED_TRACE(c.language ? c.language : "(unset)");
        EXPECT_EQ(SystemLanguage::detectFrom(c.language, c.lcAll, nullptr, c.lang), c.expected);
    }
    EnvOverride language("LANGUAGE", "zh_CN:en");
    EnvOverride all("LC_ALL", std::nullopt);
    EnvOverride messages("LC_MESSAGES", std::nullopt);
    EnvOverride lang("LANG", "en_US.UTF-8");
    // Ties the parts together on the real environment: the list outranks the English LANG, and its
    // first entry is recognised as Chinese.
    EXPECT_TRUE(SystemLanguage::isChinese(SystemLanguage::detect()));
}
}  // namespace
