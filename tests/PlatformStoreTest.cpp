#include <gtest/gtest.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "platform/Log.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/SqliteKeyValueStore.h"

namespace fs = std::filesystem;

namespace {
// A fresh directory per test, removed afterwards.
class TempDir {
  public:
    TempDir() {
        std::random_device rd;
        path_ = fs::temp_directory_path() / ("starboat-store-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        // The owner's rights come back first: a test may leave this directory without write
        // permission, and then its entries could not be removed. The error_code overloads keep the
        // destructor from throwing.
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

  private:
    fs::path path_;
};

// Keeps the error stream quiet and counts from zero.
class QuietLog {
  public:
    QuietLog() {
        Log::setQuiet(true);
        Log::resetErrorCount();
    }
    ~QuietLog() { Log::setQuiet(false); }
};

// Reads one value of a query through a connection of its own, as another process would see the file.
std::string querySingle(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string result = "<error>";
    // Without SQLITE_OPEN_CREATE a missing file is an error and is not made as a side effect of
    // looking.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
            const int rc = sqlite3_step(stmt);
            if (rc == SQLITE_ROW && sqlite3_column_text(stmt, 0))
                result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            else if (rc == SQLITE_DONE)
                result = "<none>";
        }
        // Both cleanup calls accept null, so they also run after a failed open or prepare. SQLite
        // may hand out a handle even when opening fails, and that one has to be closed too.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}

// Changes the file behind an open store's back through a second connection. The statements run
// only if the open worked, and false means that either failed.
bool execOther(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
              sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// Both stores must behave alike: the game runs on the SQLite one and is tested on the memory one.
struct MemoryFactory {
    std::unique_ptr<KeyValueStore> make(const TempDir&) { return std::make_unique<MemoryKeyValueStore>(); }
};
struct SqliteFactory {
    std::unique_ptr<KeyValueStore> make(const TempDir& dir) {
        return SqliteKeyValueStore::open(dir.file("prefs.sqlite3"));
    }
};

template <typename Factory>
class KeyValueStoreContract : public ::testing::Test {
  protected:
    void SetUp() override {
        store = Factory().make(dir);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may
        // dereference store without a check.
        ASSERT_NE(store, nullptr);
    }
    // Members are destroyed in reverse order: the store goes before its directory is removed, and
    // the log becomes loud again last.
    QuietLog quiet;
    TempDir dir;
    std::unique_ptr<KeyValueStore> store;
};

using StoreKinds = ::testing::Types<MemoryFactory, SqliteFactory>;
TYPED_TEST_SUITE(KeyValueStoreContract, StoreKinds);

TYPED_TEST(KeyValueStoreContract, TextsAndIntegersRoundTripAndAbsentKeysGiveFallbacks) {
    auto& s = *this->store;
    EXPECT_FALSE(s.hasKey("pelvorin"));
    EXPECT_EQ(s.getString("pelvorin", "none"), "none");
    EXPECT_EQ(s.getInt("music", -3), -3);

    s.setString("pelvorin", "A1B2");
    s.setString("empty", "");
    s.setInt("music", 1);
    s.setInt("low", INT32_MIN);
    s.setInt("high", INT32_MAX);
    EXPECT_TRUE(s.hasKey("pelvorin"));
    EXPECT_TRUE(s.hasKey("empty"));
    EXPECT_EQ(s.getString("pelvorin"), "A1B2");
    // An empty text is a stored value, not an absent key, so the fallback is not used.
    EXPECT_EQ(s.getString("empty", "fallback"), "");
    EXPECT_EQ(s.getInt("music"), 1);
    EXPECT_EQ(s.getInt("low"), INT32_MIN);
    EXPECT_EQ(s.getInt("high"), INT32_MAX);
    // Keys are exact: no case folding, no prefix matching.
    EXPECT_FALSE(s.hasKey("Music"));
    EXPECT_FALSE(s.hasKey("mus"));
    EXPECT_EQ(Log::errorCount(), 0);
}

TYPED_TEST(KeyValueStoreContract, KindsConvertOnlyWhereTheValueIsExact) {
    auto& s = *this->store;
    s.setInt("n", -2147483648);
    EXPECT_EQ(s.getString("n"), "-2147483648");

    const struct {
        const char* text;
        bool isInt;
        int32_t value;
    } cases[] = {
        {"42", true, 42},
        {"-7", true, -7},
        {"0", true, 0},
        {"2147483647", true, INT32_MAX},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0},
        {"12abc", false, 0},
        {"1.5", false, 0},
        {" 5", false, 0},
        {"5 ", false, 0},
        {"", false, 0},
        {"abc", false, 0},
        {"-", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        s.setString("t", c.text);
        // 99 is no case's value, so it proves that the fallback came back. "2147483648", one above
        // INT32_MAX, has to give 99 and not a wrapped or clamped number; "5 " and "12abc" fail
        // because the whole text must be the number.
        EXPECT_EQ(s.getInt("t", 99), c.isInt ? c.value : 99);
        EXPECT_EQ(s.getString("t"), c.text);
    }
}

TYPED_TEST(KeyValueStoreContract, WritesReplaceAndDeletesRemove) {
    auto& s = *this->store;
    s.setString("k", "long first value");
    s.setString("k", "v2");
    EXPECT_EQ(s.getString("k"), "v2");
    s.setInt("k", 5);  // a new kind replaces the old one entirely
    EXPECT_EQ(s.getString("k"), "5");
    s.setString("k", "x");
    EXPECT_EQ(s.getInt("k", -1), -1);

    s.setInt("other", 3);
    s.deleteKey("k");
    s.deleteKey("never-set");
    EXPECT_FALSE(s.hasKey("k"));
    EXPECT_EQ(s.getInt("other"), 3);

    s.setString("a", "1");
    s.deleteAll();
    for (const char* key : {"a", "other", "k"}) EXPECT_FALSE(s.hasKey(key)) << key;
    s.setInt("after", 8);  // still usable after being emptied
    EXPECT_EQ(s.getInt("after"), 8);
    EXPECT_EQ(Log::errorCount(), 0);
}

class SqliteStore : public ::testing::Test {
  protected:
    QuietLog quiet;
    TempDir dir;
    // Built from dir, so it has to stay declared after it.
    std::string path = dir.file("prefs.sqlite3");
};

TEST_F(SqliteStore, KeepsKindsAndValuesAcrossReopenInWalMode) {
    {
        // The block ends the first store's life, so the reopened one can get its values from the
        // file alone.
        auto store = SqliteKeyValueStore::open(path);
        ASSERT_NE(store, nullptr);
        store->setString("pelvorin", "ABCDEF");
        store->setString("digits", "12");
        store->setInt("LanguageType", 1);
        store->setInt("gone", 4);
        store->deleteKey("gone");

        // Another connection sees each write at once: every write is committed on its own.
        EXPECT_EQ(querySingle(path, "SELECT typeof(value) FROM prefs WHERE key = 'pelvorin'"), "text");
        // "12" could pass for a number, so this shows that the kind written is the kind stored,
        // with no conversion by the column.
        EXPECT_EQ(querySingle(path, "SELECT typeof(value) FROM prefs WHERE key = 'digits'"), "text");
        EXPECT_EQ(querySingle(path, "SELECT typeof(value) FROM prefs WHERE key = 'LanguageType'"), "integer");
        EXPECT_EQ(querySingle(path, "SELECT value FROM prefs WHERE key = 'LanguageType'"), "1");
        EXPECT_EQ(querySingle(path, "SELECT count(*) FROM prefs"), "3");
        // WAL mode is recorded in the database file itself, which is why a separate connection
        // reports it.
        EXPECT_EQ(querySingle(path, "PRAGMA journal_mode"), "wal");
    }
    auto reopened = SqliteKeyValueStore::open(path);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->getString("pelvorin"), "ABCDEF");
    EXPECT_EQ(reopened->getInt("LanguageType"), 1);
    EXPECT_FALSE(reopened->hasKey("gone"));
    reopened->deleteAll();
    EXPECT_EQ(querySingle(path, "SELECT count(*) FROM prefs"), "0");
    EXPECT_EQ(Log::errorCount(), 0);
}

TEST_F(SqliteStore, LargeTextsRoundTripByteExact) {
    // A save-sized text with every non-NUL byte value, including invalid UTF-8 sequences.
    std::string big(1 << 20, '\0');
    std::mt19937 gen(5);
    // The remainder is 0 to 254, so the bytes run from 1 to 255 and no NUL occurs. The fixed seed
    // repeats the same text on each run.
    for (char& c : big) c = static_cast<char>(1 + gen() % 255);
    std::string smaller = big.substr(0, 1000);
    {
        auto store = SqliteKeyValueStore::open(path);
        ASSERT_NE(store, nullptr);
        store->setString("pelvorin", big);
        EXPECT_EQ(store->getString("pelvorin"), big);
        store->setString("pelvorin", smaller);  // a shorter text leaves no tail of the longer one
        EXPECT_EQ(store->getString("pelvorin"), smaller);
        store->setString("pelvorin", big);
    }
    auto reopened = SqliteKeyValueStore::open(path);
    ASSERT_NE(reopened, nullptr);
    const std::string back = reopened->getString("pelvorin");
    EXPECT_EQ(back.size(), big.size());
    EXPECT_TRUE(back == big);
}

TEST_F(SqliteStore, TheWriteAheadLogStaysBoundedWhileAnotherProgramHoldsARead) {
    auto store = SqliteKeyValueStore::open(path);
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->setString("pelvorin", "first"));
    // Another program opens a read transaction and keeps it: the log cannot start over behind it.
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &reader), SQLITE_OK);
    // A plain BEGIN takes no lock; the SELECT is what starts the read and pins the snapshot that
    // the log has to keep.
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM prefs;", nullptr, nullptr, nullptr),
              SQLITE_OK);

    // Every write changes every page of the value (SQLite writes only the pages that change).
    const auto record = [](int i) { return std::string(256 * 1024, static_cast<char>('A' + i % 26)); };
    const auto walBytes = [&] { return fs::file_size(path + "-wal"); };
    // A log frame is a 24-byte header plus one page, 4096 bytes here. A record of 256 KiB fills
    // about 65 pages, so the 100 spare pages leave room for one write beyond kWalMaxPages.
    const std::uintmax_t most = (SqliteKeyValueStore::kWalMaxPages + 100) * std::uintmax_t{4096 + 24};
    int stored = 0;
    bool refused = false;
    for (int i = 0; i < 400 && !refused; ++i) {
        refused = !store->setString("pelvorin", record(i));
        if (!refused) ++stored;
        ASSERT_LE(walBytes(), most);
    }
    ASSERT_TRUE(refused) << "the log grew without bound over " << stored << " writes";
    EXPECT_GT(stored, 100);
    EXPECT_EQ(store->lastWriteFailure(), KeyValueStore::WriteFailure::Busy);
    // Refused writes do not grow it either.
    const std::uintmax_t atLimit = walBytes();
    EXPECT_FALSE(store->setString("pelvorin", record(stored + 1)));
    EXPECT_EQ(walBytes(), atLimit);
    // Records 0 to stored - 1 went in and the next was refused, so the value is still record
    // stored - 1: a refused write leaves the old one readable.
    EXPECT_EQ(store->getString("pelvorin"), record(stored - 1));

    // The reader lets go: the next write empties the log and goes through; it stays small after.
    ASSERT_EQ(sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(reader);
    EXPECT_TRUE(store->setString("pelvorin", "after"));
    // Three times the checkpoint's worth of pages: the log starts over and is cut back each time.
    for (int i = 0; i < 3 * SqliteKeyValueStore::kCheckpointPages / 64; ++i)
        ASSERT_TRUE(store->setString("pelvorin", record(i)));
    EXPECT_LE(walBytes(), static_cast<std::uintmax_t>(SqliteKeyValueStore::kWalKeepBytes) + 2 * 256 * 1024);
    // length() counts the characters of a text, here equal to its bytes because a record is one
    // repeated ASCII letter: 256 * 1024 = 262144.
    EXPECT_EQ(querySingle(path, "SELECT length(value) FROM prefs WHERE key = 'pelvorin'"), "262144");
}

TEST_F(SqliteStore, ARollbackJournalStoreOpensWhileAnotherProgramReadsItAndTurnsToWalLater) {
    // Made by another tool, in rollback-journal mode.
    sqlite3* tool = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &tool), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(tool,
                     "PRAGMA journal_mode=DELETE; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value); "
                     "INSERT INTO prefs VALUES('pelvorin', 'theirs');",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(tool);
    ASSERT_EQ(querySingle(path, "PRAGMA journal_mode"), "delete");
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &reader), SQLITE_OK);
    // In rollback-journal mode this reader's shared lock keeps others from committing a write, and
    // also from changing the journal mode.
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM prefs;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        std::string error;
        // Opening has to succeed although the change to WAL cannot be made now; the store works in
        // the file's present mode.
        auto store = SqliteKeyValueStore::open(path, &error);
        ASSERT_NE(store, nullptr) << error;
        EXPECT_EQ(store->getString("pelvorin"), "theirs");
        // While the other program reads, a write waits its few milliseconds and is tried again later.
        EXPECT_FALSE(store->setString("pelvorin", "ours"));
        EXPECT_EQ(store->lastWriteFailure(), KeyValueStore::WriteFailure::Busy);
        ASSERT_EQ(sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_TRUE(store->setString("pelvorin", "ours"));
    }
    // The change to WAL needs the file without other connections, so both the first store and the
    // reader are gone before the next open.
    sqlite3_close(reader);
    // Nobody holds it at the next open: it is turned to WAL mode once, the record kept.
    auto reopened = SqliteKeyValueStore::open(path);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(querySingle(path, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(reopened->getString("pelvorin"), "ours");
}

TEST_F(SqliteStore, OpenFailsCleanlyWhereNoStoreCanBe) {
    std::ofstream(dir.file("plain-file")) << "x";
    // Longer than one page but without SQLite's header text, so the file exists and can be read,
    // yet is no database.
    std::ofstream(dir.file("garbage.sqlite3")) << std::string(4096, 'G') << "this is not a database";
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"missing directory", dir.file("no/such/dir/prefs.sqlite3")},
        {"parent is a file", dir.file("plain-file/prefs.sqlite3")},
        {"path is a directory", dir.path().string()},
        {"not a database", dir.file("garbage.sqlite3")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(SqliteKeyValueStore::open(c.path, &error), nullptr);
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    EXPECT_EQ(Log::errorCount(), 0);  // with an out parameter nothing is logged
    EXPECT_EQ(SqliteKeyValueStore::open(dir.file("no/prefs.sqlite3")), nullptr);
    EXPECT_EQ(Log::errorCount(), 1);  // without one the reason is logged once
    EXPECT_FALSE(fs::exists(dir.file("no")));
}

TEST_F(SqliteStore, OpenFailsCleanlyInAReadOnlyDirectory) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    const fs::path locked = dir.path() / "locked";
    fs::create_directories(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    std::string error;
    EXPECT_EQ(SqliteKeyValueStore::open((locked / "prefs.sqlite3").string(), &error), nullptr);
    EXPECT_FALSE(error.empty());
    fs::permissions(locked, fs::perms::owner_all);
}

TEST_F(SqliteStore, FailuresAfterOpeningAreLoggedAndGiveFallbacks) {
    auto store = SqliteKeyValueStore::open(path);
    ASSERT_NE(store, nullptr);
    store->setString("pelvorin", "kept");
    // Someone removes the table under the open store; its statements can no longer run.
    ASSERT_TRUE(execOther(path, "DROP TABLE prefs"));
    // Starts the count over so that it holds just the calls below: three reads and four writes,
    // seven lines.
    Log::resetErrorCount();

    EXPECT_FALSE(store->hasKey("pelvorin"));
    EXPECT_EQ(store->getString("pelvorin", "fb"), "fb");
    EXPECT_EQ(store->getInt("pelvorin", 7), 7);
    store->setString("a", "b");
    store->setInt("a", 1);
    store->deleteKey("a");
    store->deleteAll();
    EXPECT_EQ(Log::errorCount(), 7);  // one line per failed call
}
}  // namespace

TEST_F(SqliteStore, DamageIsToldApartFromOtherFailuresAtOpen) {
    // A good store with a record, then copies of it hurt in different ways.
    {
        // The block closes the store before the copies are made. On the last close SQLite by
        // default moves the log into the main file, so copying good.db alone carries the record.
        auto store = SqliteKeyValueStore::open(dir.file("good.db"));
        ASSERT_TRUE(store);
        // 20000 bytes need several pages, so the file has a second page to overwrite and something
        // to lose when it is cut to 4096 bytes.
        ASSERT_TRUE(store->setString("pelvorin", std::string(20000, 'A')));
    }
    // Copies the good store and hands the open stream and its path to hurt; what is written
    // reaches the file when the stream closes at the end.
    auto copyHurt = [&](const std::string& name, auto&& hurt) {
        fs::copy_file(dir.file("good.db"), dir.file(name));
        std::fstream f(dir.file(name), std::ios::in | std::ios::out | std::ios::binary);
        hurt(f, dir.file(name));
    };
    // SQLite's file header is the first 100 bytes; the pages after it stay as they were.
    copyHurt("zeroed.db",
             [](std::fstream& f, const std::string&) { f.write(std::string(100, '\0').data(), 100); });
    // Overwrites the bytes 4096 to 8191, the second page, and leaves the header intact.
    copyHurt("page.db", [](std::fstream& f, const std::string&) {
        std::mt19937 rng(7);
        std::string junk(4096, '\0');
        for (char& c : junk) c = static_cast<char>(rng());
        f.seekp(4096);
        f.write(junk.data(), 4096);
    });
    copyHurt("short.db", [](std::fstream& f, const std::string& path) {
        f.close();
        fs::resize_file(path, 4096);
    });
    fs::create_directories(dir.path() / "folder.db");
    struct Case {
        const char* name;
        bool damaged;
    } cases[] = {
        {"good.db", false}, {"zeroed.db", true}, {"page.db", true}, {"short.db", true}, {"folder.db", true}};
    for (const Case& c : cases) {
        std::string error;
        // Starts as the opposite of what is expected, so the check also fails if open leaves it
        // unset.
        bool damaged = !c.damaged;
        auto store = SqliteKeyValueStore::open(dir.file(c.name), &error, SqliteKeyValueStore::Mode::ReadWrite,
                                               &damaged);
        EXPECT_EQ(static_cast<bool>(store), !c.damaged) << c.name << ": " << error;
        EXPECT_EQ(damaged, c.damaged) << c.name << ": " << error;
    }
    // A failure that says nothing of the file is not damage.
    if (geteuid() != 0) {
        fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
        bool damaged = true;
        std::string error;
        EXPECT_FALSE(SqliteKeyValueStore::open(dir.file("new.db"), &error,
                                               SqliteKeyValueStore::Mode::ReadWrite, &damaged));
        EXPECT_FALSE(damaged) << error;
    }
}

TEST_F(SqliteStore, AWriteIntoAStoreDeletedOrReplacedUnderItFailsAsMoved) {
    struct Case {
        const char* what;
        void (*change)(const std::string& path);
    } cases[] = {
        {"deleted", [](const std::string& p) { fs::remove(p); }},
        {"replaced",
         [](const std::string& p) {
             fs::remove(p);
             auto other = SqliteKeyValueStore::open(p);
             ASSERT_TRUE(other);
         }},
    };
    for (const Case& c : cases) {
        // Clears what the round before left, log files included, so each case starts from a new
        // store.
        fs::remove(path);
        fs::remove(path + "-wal");
        fs::remove(path + "-shm");
        auto store = SqliteKeyValueStore::open(path);
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->setString("pelvorin", "one")) << c.what;
        c.change(path);
        // The open connection still refers to the old file, so a write there would be lost to
        // whoever opens the path next; it is refused instead.
        EXPECT_FALSE(store->setString("pelvorin", "two")) << c.what;
        EXPECT_EQ(store->lastWriteFailure(), KeyValueStore::WriteFailure::Moved) << c.what;
    }
    // The holder's guard (the directory lock) is asked before every write.
    fs::remove(path);
    auto store = SqliteKeyValueStore::open(path);
    ASSERT_TRUE(store);
    bool held = true;
    // Called before a write: true lets it go on, false refuses it as Moved and puts the guard's
    // text into the last write error. held is captured by reference, so the test switches the
    // guard between writes.
    store->setGuard([&](std::string& why) {
        why = "the lock is gone";
        return held;
    });
    EXPECT_TRUE(store->setString("k", "v"));
    held = false;
    EXPECT_FALSE(store->setString("k", "w"));
    EXPECT_EQ(store->lastWriteFailure(), KeyValueStore::WriteFailure::Moved);
    EXPECT_NE(store->lastWriteError().find("the lock is gone"), std::string::npos) << store->lastWriteError();
    held = true;
    // A refusal does not stick: the guard is asked anew and the write goes through.
    EXPECT_TRUE(store->setString("k", "w"));
    EXPECT_EQ(store->getString("k"), "w");
}

TEST(MemoryStoreMadeLater, ATextIsMadeWhenFirstReadAndOnlyThen) {
    MemoryKeyValueStore store;
    int made = 0;
    const auto maker = [&made](std::string text) {
        return [&made, text] {
            ++made;
            return text;
        };
    };
    ASSERT_TRUE(store.textsMadeOnRead());
    ASSERT_TRUE(store.setStringMadeLater("k", maker("one")));
    ASSERT_TRUE(store.setStringMadeLater("k", maker("two")));
    EXPECT_TRUE(store.hasKey("k"));
    EXPECT_EQ(made, 0) << "nothing made before a read";
    EXPECT_EQ(store.getString("k"), "two");
    EXPECT_EQ(store.getString("k"), "two");
    EXPECT_EQ(made, 1);
    // A number's text, made on its read as an integer.
    ASSERT_TRUE(store.setStringMadeLater("n", maker("42")));
    EXPECT_EQ(store.getInt("n", -1), 42);
    EXPECT_EQ(made, 2);
    // A plain write replaces a maker; a deleted key is gone.
    ASSERT_TRUE(store.setStringMadeLater("k", maker("three")));
    ASSERT_TRUE(store.setString("k", "plain"));
    EXPECT_EQ(store.getString("k"), "plain");
    store.setStringMadeLater("gone", maker("x"));
    store.deleteKey("gone");
    EXPECT_FALSE(store.hasKey("gone"));
    EXPECT_EQ(made, 2);
    // A failing store refuses it as it refuses a plain write, and keeps the old text.
    store.failWrites(KeyValueStore::WriteFailure::DiskFull);
    EXPECT_FALSE(store.setStringMadeLater("k", maker("four")));
    EXPECT_EQ(store.lastWriteFailure(), KeyValueStore::WriteFailure::DiskFull);
    EXPECT_EQ(store.getString("k"), "plain");
}

// The game asks whether the store's index was made immutable before every write. Asking must never let go
// of the locks SQLite holds on that index: a descriptor opened and closed for the question drops every lock
// this process holds on the file, and another program opening the store then takes the index for unused,
// resets it and brings SIGBUS to the game's map of it. Seen from a second process, SQLite's hold on the
// index (its "in use" byte) stays through writes and checks alike.
TEST_F(SqliteStore, AskingWhetherTheIndexIsFrozenKeepsTheLocksSqliteHoldsOnIt) {
    auto store = SqliteKeyValueStore::open(path);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->setString("pelvorin", "one"));
    // Whether another process would find a lock on the index's "in use" byte (offset 128 of the -shm
    // file, where SQLite's unix layer keeps it), asked from a child so the answer is about this process.
    const auto heldSeenFromOutside = [&] {
        const pid_t child = fork();
        if (child == 0) {
            const int fd = ::open((path + "-shm").c_str(), O_RDWR);
            struct flock probe {};
            probe.l_type = F_WRLCK;
            probe.l_whence = SEEK_SET;
            probe.l_start = 128;
            probe.l_len = 1;
            const bool held = fd >= 0 && ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
            _exit(held ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    ASSERT_TRUE(heldSeenFromOutside());
    EXPECT_FALSE(SqliteKeyValueStore::sharedIndexFrozen(path));
    EXPECT_TRUE(heldSeenFromOutside()) << "asking dropped the store's locks";
    ASSERT_TRUE(store->setString("pelvorin", "two"));  // a write asks too
    EXPECT_TRUE(heldSeenFromOutside()) << "a write dropped the store's locks";
}
