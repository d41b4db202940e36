#include "platform/SqliteKeyValueStore.h"

#include <fcntl.h>
#include <setjmp.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/FileErrors.h"
#include "platform/Log.h"

namespace {
// Resets a cached statement and drops its bindings whichever way the call leaves, so no statement keeps
// a pointer into a caller's string or holds a read lock.
class StatementUse {
  public:
    StatementUse(sqlite3_stmt* stmt, const bool& dead) : stmt_(stmt), dead_(dead) {}
    ~StatementUse() {
        if (dead_) return;  // the connection was cut off mid-statement: never touched again
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

  private:
    sqlite3_stmt* stmt_;
    const bool& dead_;
};

bool bindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    if (text.size() > static_cast<size_t>(INT_MAX)) return false;
    return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC) ==
           SQLITE_OK;
}

bool parseDecimal(const char* first, const char* last, int32_t& out) {
    if (first == last) return false;
    const auto [end, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && end == last;
}

KeyValueStore::WriteFailure kindOf(sqlite3* db, int rc) {
    using F = KeyValueStore::WriteFailure;
    const int err = db ? sqlite3_system_errno(db) : 0;
    switch (rc & 0xff) {
        case SQLITE_OK:
        case SQLITE_DONE:
            return F::None;
        case SQLITE_FULL:
            return F::DiskFull;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return F::Busy;
        case SQLITE_READONLY:
            return F::ReadOnly;
        case SQLITE_CONSTRAINT:
        case SQLITE_MISMATCH:
            return F::Rejected;
        case SQLITE_TOOBIG:
            return F::TooBig;
        case SQLITE_IOERR:
            return FileErrors::isNoSpace(err) || rc == SQLITE_IOERR_SHMSIZE ? F::DiskFull : F::Io;
        default:
            return F::Other;
    }
}

// A read waits a little longer than a write for another program's lock: a read that failed would look
// like a missing key (a missing save is a new game), while a failed write is simply tried again later.
constexpr int kReadWaitMillis = 1000;

// SQLite reaches the WAL index through a shared memory map of the -shm file. When that file changes under
// the map (deleted, replaced or made immutable by someone else while a statement runs), the kernel answers
// the next access with SIGBUS. A step runs with a handler that turns that signal into a failed step; the
// connection is then dead (its state is half-changed and its mutex may be held), so it is never used or
// closed again, and the last committed write stays what the file holds.
thread_local sigjmp_buf* tBusJump = nullptr;

void onBusError(int sig) {
    if (tBusJump) siglongjmp(*tBusJump, 1);
    // Not inside a step: the default action, as if no handler were there.
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

void installBusHandler() {
    static const bool installed = [] {
        struct sigaction sa {};
        sa.sa_handler = onBusError;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_NODEFER;
        return ::sigaction(SIGBUS, &sa, nullptr) == 0;
    }();
    (void)installed;
}

// Runs `call` (an SQLite call giving a result code) with SIGBUS turned into SQLITE_IOERR and `dead` set.
template <typename Call>
int guarded(Call&& call, bool& dead) {
    if (dead) return SQLITE_IOERR;
    sigjmp_buf jump;
    sigjmp_buf* const outer = tBusJump;
    int rc = SQLITE_IOERR;
    if (sigsetjmp(jump, 1) == 0) {
        tBusJump = &jump;
        rc = call();
    } else {
        dead = true;
    }
    tBusJump = outer;
    return rc;
}

// Connections left open on purpose (see the destructor), held until the process ends: the list itself is
// never destroyed, so they stay reachable to the very end.
std::vector<sqlite3*>& abandoned() {
    static auto* handles = new std::vector<sqlite3*>();
    return *handles;
}

int guardedStep(sqlite3_stmt* stmt, bool& dead) {
    return guarded([stmt] { return sqlite3_step(stmt); }, dead);
}

int stepRead(sqlite3_stmt* stmt, bool& dead) {
    int rc = guardedStep(stmt, dead);
    for (int waited = 0; (rc & 0xff) == SQLITE_BUSY && waited < kReadWaitMillis; waited += 10) {
        sqlite3_reset(stmt);
        sqlite3_sleep(10);
        rc = guardedStep(stmt, dead);
    }
    return rc;
}

// A path as the file part of an SQLite URI.
std::string uriEscape(const std::string& path) {
    std::string out;
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static const char* hex = "0123456789ABCDEF";
            out += '%';
            out += hex[(static_cast<unsigned char>(c) >> 4) & 15];
            out += hex[static_cast<unsigned char>(c) & 15];
        } else {
            out += c;
        }
    }
    return out;
}

// Runs one statement that needs no parameters or results.
bool exec(sqlite3* db, const char* sql, std::string* error) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc == SQLITE_OK) return true;
    if (error) {
        const int code = sqlite3_extended_errcode(db);
        // A full disk is said in words, whatever SQLite's message calls it; other I/O errors name the
        // system's reason.
        if ((code & 0xff) == SQLITE_IOERR || (code & 0xff) == SQLITE_FULL)
            *error = SqliteKeyValueStore::describeResult(db, code);
        else
            *error =
                std::string(message ? message : sqlite3_errstr(rc)) + " (code " + std::to_string(rc) + ")";
    }
    sqlite3_free(message);
    return false;
}
}  // namespace

std::string SqliteKeyValueStore::describeResult(sqlite3* db, int rc) {
    const int err = db ? sqlite3_system_errno(db) : 0;
    if ((rc & 0xff) == SQLITE_FULL || ((rc & 0xff) == SQLITE_IOERR && FileErrors::isNoSpace(err)) ||
        rc == SQLITE_IOERR_SHMSIZE)
        return err && FileErrors::isNoSpace(err) && err != ENOSPC ? FileErrors::describe(err)
                                                                  : std::string("the disk is full");
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if ((rc & 0xff) == SQLITE_IOERR && err) return text + ": " + FileErrors::describe(err);
    // SQLite does not always keep the system's reason of a failed write; say what it means to a player.
    if (rc == SQLITE_IOERR_WRITE || rc == SQLITE_IOERR_FSYNC || rc == SQLITE_IOERR_TRUNCATE)
        return "the disk could not be written (it may be full)";
    return text + " (code " + std::to_string(rc) + ")";
}

bool SqliteKeyValueStore::isDamage(int rc) {
    return (rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT;
}

std::size_t SqliteKeyValueStore::fullPathBytes(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path full =
        std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
    return ec ? path.size() : full.native().size();
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::open(const std::string& path, std::string* error,
                                                               Mode mode, bool* damaged) {
    if (damaged) *damaged = false;
    if (const std::size_t bytes = fullPathBytes(path); bytes > kMaxPathBytes) {
        const std::string line = "cannot open the preferences store " + path + ": the path is too long (" +
                                 std::to_string(bytes) + " bytes, at most " + std::to_string(kMaxPathBytes) +
                                 ")";
        if (error)
            *error = line;
        else
            Log::error(line);
        return nullptr;
    }
    const auto fail = [&](const std::string& reason) {
        const std::string line = "cannot open the preferences store " + path + ": " +
                                 (FileErrors::noSpaceAt(path) ? std::string("the disk is full") : reason);
        if (error)
            *error = line;
        else
            Log::error(line);
        return std::unique_ptr<SqliteKeyValueStore>();
    };
    const auto failDamaged = [&](const std::string& reason) {
        if (damaged) *damaged = true;
        return fail(reason);
    };
    // Something else in the store's place (a directory, a device) is damage too: no store can be there.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return failDamaged(S_ISDIR(st.st_mode) ? "a directory is in its place"
                                               : "something that is not a file is in its place");
    if (mode == Mode::ReadOnly) {
        auto store = openReadOnly(path, error);
        if (store) store->rememberIdentity();
        return store;
    }
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const std::string reason = describeResult(db, rc);
        sqlite3_close(db);
        return isDamage(rc) ? failDamaged(reason) : fail(reason);
    }
    // From here the store owns the handle and closes it on every way out.
    std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(db, path));
    sqlite3_extended_result_codes(db, 1);
    // Opening waits for another program's lock as a read does; the writes of play wait only kBusyMillis.
    sqlite3_busy_timeout(db, kOpenWaitMillis);
    std::string reason;
    const auto failed = [&]() {
        return isDamage(sqlite3_extended_errcode(db)) ? failDamaged(reason) : fail(reason);
    };
    // journal_mode is the first statement that reads the file, so it also catches a file that is no database.
    if (!exec(db, "PRAGMA journal_mode=WAL", &reason)) {
        if ((sqlite3_extended_errcode(db) & 0xff) != SQLITE_BUSY) return failed();
        // A rollback-journal store another program holds: used as it is, turned at a later open.
        Log::notice("preferences store " + path +
                    ": in rollback-journal mode and held by another program; used in that mode for now, "
                    "turned to WAL mode at a later start");
    }
    if (!exec(db, "PRAGMA synchronous=NORMAL", &reason)) return failed();
    // A log that starts over is cut back to this size rather than left at its largest.
    if (!exec(db, ("PRAGMA journal_size_limit=" + std::to_string(kWalKeepBytes)).c_str(), &reason))
        return failed();
    // Every page once, at the start: a damaged page found now is said at once, rather than showing later
    // as a record that reads as missing or saves that fail. The check's read waits for a lock itself
    // (kReadWaitMillis in all), so SQLite's own wait is the short one meanwhile.
    sqlite3_busy_timeout(db, kBusyMillis);
    bool damage = false;
    const bool checked = store->quickCheck(reason, damage);
    sqlite3_busy_timeout(db, kOpenWaitMillis);
    if (!checked) return damage ? failDamaged(reason) : fail(reason);
    if (!exec(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value)", &reason))
        return failed();
    if (!store->prepareAll(&reason)) return failed();
    // The store checkpoints itself (onWalCommit) in place of SQLite's automatic checkpoint.
    sqlite3_wal_hook(db, &SqliteKeyValueStore::onWalCommit, store.get());
    sqlite3_busy_timeout(db, kBusyMillis);
    store->rememberIdentity();
    return store;
}

bool SqliteKeyValueStore::quickCheck(std::string& why, bool& damage) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = stepRead(stmt, dead_);
    std::string answer;
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        answer = text ? text : "";
    }
    sqlite3_finalize(stmt);
    if (rc == SQLITE_ROW && answer == "ok") return true;
    for (char& c : answer)
        if (c == '\n' || c == '\r') c = ' ';
    damage = rc == SQLITE_ROW || isDamage(rc);
    why = rc == SQLITE_ROW ? "a damaged page: " + answer : describeResult(db_, rc);
    return false;
}

void SqliteKeyValueStore::rememberIdentity() {
    struct stat st {};
    if (::stat(path_.c_str(), &st) == 0) {
        device_ = st.st_dev;
        inode_ = st.st_ino;
    }
}

bool SqliteKeyValueStore::inPlace(std::string& why) const {
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) {
        why = "the store file " + path_ + " is gone";
        return false;
    }
    if (st.st_dev != device_ || st.st_ino != inode_) {
        why = "the store file " + path_ + " was replaced by another file";
        return false;
    }
    return !guard_ || guard_(why);
}

bool SqliteKeyValueStore::checkInPlace(const char* what, const std::string& key) {
    std::string why;
    if (dead_) {
        noteWrite(WriteFailure::Moved, "preferences store " + path_ + ": " + what + " \"" + key +
                                           "\" refused: the store's files changed under the game");
        return false;
    }
    // A store whose index file was made immutable (or append-only) is not written: the write would
    // fail, and the mapped index would bring SIGBUS.
    if (std::string which; frozenFile(which)) {
        const std::string line = "preferences store " + path_ + ": " + what + " \"" + key +
                                 "\" refused: " + which + " is immutable";
        if (failingTextWrite_ != "frozen") Log::error(line);
        failingTextWrite_ = "frozen";
        noteWrite(WriteFailure::ReadOnly, line);
        return false;
    }
    if (inPlace(why)) return true;
    const std::string line = "preferences store " + path_ + ": " + what + " \"" + key + "\" refused: " + why;
    const std::string repeat = std::string("moved") + why;
    if (repeat != failingTextWrite_) Log::error(line);
    failingTextWrite_ = repeat;
    noteWrite(WriteFailure::Moved, line);
    return false;
}

int SqliteKeyValueStore::onWalCommit(void* self, sqlite3* db, const char* name, int pages) {
    auto* store = static_cast<SqliteKeyValueStore*>(self);
    store->walPages_ = pages;
    // As SQLite's automatic checkpoint would: copies back what no reader still needs, never waiting.
    if (pages >= kCheckpointPages)
        sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return SQLITE_OK;
}

bool SqliteKeyValueStore::walHasRoom(const char* what, const std::string& key) {
    if (walPages_ < kWalMaxPages) return true;
    // Empties the log when no reader holds it (waiting kBusyMillis for one to finish).
    const int rc = guarded(
        [this] {
            return sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        },
        dead_);
    if (dead_) return false;  // said by the caller, as a write cut off
    if (rc == SQLITE_OK) {
        walPages_ = 0;
        return true;
    }
    const std::string line = "preferences store " + path_ + ": " + what + " \"" + key +
                             "\" refused: another program holds a read of the store open, so its write-ahead "
                             "log (" + std::to_string(walPages_) + " pages) cannot start over";
    const std::string repeat = std::string(what) + key + "wal";
    if (repeat != failingTextWrite_) Log::error(line);
    failingTextWrite_ = repeat;
    noteWrite(WriteFailure::Busy, line);
    return false;
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::openReadOnly(const std::string& path,
                                                                       std::string* error) {
    std::string reason;
    // Beside a running game the plain read-only open sees its latest commit; in a read-only directory
    // whose last writer has closed cleanly (no WAL files to open), the file is read as it stands.
    for (const bool immutable : {false, true}) {
        sqlite3* db = nullptr;
        const std::string uri = "file:" + uriEscape(path) + (immutable ? "?immutable=1" : "");
        int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc == SQLITE_OK) {
            std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(db, path));
            sqlite3_extended_result_codes(db, 1);
            sqlite3_busy_timeout(db, 200);
            // Reading the schema is the first thing that touches the file (and the WAL index).
            if (exec(db, "SELECT 1 FROM prefs LIMIT 1", &reason) && store->prepareAll(&reason)) return store;
        } else {
            reason = describeResult(db, rc);
            sqlite3_close(db);
        }
    }
    const std::string line = "cannot open the preferences store " + path + " to read: " + reason;
    if (error)
        *error = line;
    else
        Log::error(line);
    return nullptr;
}

SqliteKeyValueStore::SqliteKeyValueStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {
    installBusHandler();
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    // A connection cut off mid-statement is never touched again. And closing writes the shared-memory
    // index SQLite has mapped: on a file made immutable meanwhile the kernel answers that write with
    // SIGBUS. Either is left open to the end of the process; the last committed write is on the disk.
    if (std::string which; dead_ || frozenFile(which)) {
        abandoned().push_back(db_);
        return;
    }
    for (sqlite3_stmt* stmt : {hasStmt_, getStmt_, setStmt_, deleteStmt_, deleteAllStmt_})
        sqlite3_finalize(stmt);
    guarded(
        [this] {
            sqlite3_close(db_);
            return SQLITE_OK;
        },
        dead_);
}

int SqliteKeyValueStore::guardedCall(const std::function<int()>& call, bool& dead) {
    installBusHandler();
    return guarded([&call] { return call(); }, dead);
}

// Read from the file's attributes by name, never through a descriptor of our own: closing any descriptor
// of a file drops every POSIX lock this process holds on it, SQLite's locks on the index among them, and
// another program opening the store would then take the index for unused, reset it, and bring SIGBUS
// to this process's map of it.
bool SqliteKeyValueStore::sharedIndexFrozen(const std::string& path) {
    const std::string file = path + "-shm";
    struct statx st {};
    if (::statx(AT_FDCWD, file.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &st) != 0) return false;
    const auto frozenBits = static_cast<decltype(st.stx_attributes)>(STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND);
    return (st.stx_attributes & st.stx_attributes_mask & frozenBits) != 0;
}

void SqliteKeyValueStore::abandon(sqlite3* db) {
    abandoned().push_back(db);
}

bool SqliteKeyValueStore::frozenFile(std::string& which) const {
    // The shared-memory index is the file SQLite maps, so the one whose freezing brings SIGBUS.
    if (!sharedIndexFrozen(path_)) return false;
    which = path_ + "-shm";
    return true;
}

bool SqliteKeyValueStore::prepareAll(std::string* error) {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&hasStmt_, "SELECT 1 FROM prefs WHERE key = ?1"},
        {&getStmt_, "SELECT value FROM prefs WHERE key = ?1"},
        {&setStmt_,
         "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
         "excluded.value"},
        {&deleteStmt_, "DELETE FROM prefs WHERE key = ?1"},
        {&deleteAllStmt_, "DELETE FROM prefs"},
    };
    for (const auto& [stmt, sql] : statements) {
        const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
        if (rc != SQLITE_OK) {
            *error = describeResult(db_, rc);
            return false;
        }
    }
    return true;
}

std::string SqliteKeyValueStore::failureLine(const char* what, const std::string& key, int rc) const {
    return "preferences store " + path_ + ": " + what + " \"" + key + "\" failed: " + describeResult(db_, rc);
}

void SqliteKeyValueStore::logFailure(const char* what, const std::string& key, int rc) const {
    Log::error(failureLine(what, key, rc));
}

bool SqliteKeyValueStore::hasKey(const std::string& key) const {
    StatementUse use(hasStmt_, dead_);
    if (!bindText(hasStmt_, 1, key)) {
        logFailure("lookup of", key, SQLITE_TOOBIG);
        return false;
    }
    const int rc = stepRead(hasStmt_, dead_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) noteReadFailure("lookup of", key, rc);
    return false;
}

std::string SqliteKeyValueStore::getString(const std::string& key, const std::string& fallback) const {
    StatementUse use(getStmt_, dead_);
    if (!bindText(getStmt_, 1, key)) {
        logFailure("read of", key, SQLITE_TOOBIG);
        return fallback;
    }
    const int rc = stepRead(getStmt_, dead_);
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE) noteReadFailure("read of", key, rc);
        return fallback;
    }
    if (sqlite3_column_type(getStmt_, 0) == SQLITE_NULL) return fallback;
    // Asking for the text first, then its length, is the order SQLite documents for a stable answer.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(getStmt_, 0));
    const int length = sqlite3_column_bytes(getStmt_, 0);
    if (!text) {
        logFailure("read of", key, sqlite3_errcode(db_));
        return fallback;
    }
    return std::string(text, static_cast<size_t>(length));
}

int32_t SqliteKeyValueStore::getInt(const std::string& key, int32_t fallback) const {
    StatementUse use(getStmt_, dead_);
    if (!bindText(getStmt_, 1, key)) {
        logFailure("read of", key, SQLITE_TOOBIG);
        return fallback;
    }
    const int rc = stepRead(getStmt_, dead_);
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE) noteReadFailure("read of", key, rc);
        return fallback;
    }
    switch (sqlite3_column_type(getStmt_, 0)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 value = sqlite3_column_int64(getStmt_, 0);
            return value >= INT32_MIN && value <= INT32_MAX ? static_cast<int32_t>(value) : fallback;
        }
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(getStmt_, 0));
            const int length = sqlite3_column_bytes(getStmt_, 0);
            int32_t parsed = 0;
            return text && parseDecimal(text, text + length, parsed) ? parsed : fallback;
        }
        default:
            return fallback;
    }
}

void SqliteKeyValueStore::noteReadFailure(const char* what, const std::string& key, int rc) const {
    if (isDamage(rc)) noteReadDamage();
    logFailure(what, key, rc);
}

void SqliteKeyValueStore::noteFailure(const char* what, const std::string& key, int rc) {
    const WriteFailure kind = kindOf(db_, rc);
    const std::string line = failureLine(what, key, rc);
    // A text write that keeps failing the same way (the save on a full disk, at every save point) is
    // logged once until a text write works again.
    const std::string repeat = std::string(what) + key + std::to_string(static_cast<int>(kind));
    if (what != std::string("write of") || repeat != failingTextWrite_) Log::error(line);
    if (what == std::string("write of")) failingTextWrite_ = repeat;
    noteWrite(kind, line);
}

bool SqliteKeyValueStore::runWrite(sqlite3_stmt* stmt, const char* what, const std::string& key) {
    // A write stopped for want of room in the log is said there; one cut off by SIGBUS, below.
    int rc = SQLITE_IOERR;
    if (walHasRoom(what, key))
        rc = guardedStep(stmt, dead_);
    else if (!dead_)
        return false;
    if (dead_) {
        std::string why;
        const std::string line = "preferences store " + path_ + ": " + what + " \"" + key +
                                 "\" failed: the store's files changed under the game" +
                                 (inPlace(why) ? std::string() : " (" + why + ")");
        if (failingTextWrite_ != "dead") Log::error(line);
        failingTextWrite_ = "dead";
        noteWrite(WriteFailure::Moved, line);
        return false;
    }
    if (rc == SQLITE_DONE) {
        noteWrite(WriteFailure::None);
        return true;
    }
    noteFailure(what, key, rc);
    return false;
}

bool SqliteKeyValueStore::setString(const std::string& key, const std::string& value) {
    if (!checkInPlace("write of", key)) return false;
    StatementUse use(setStmt_, dead_);
    if (!bindText(setStmt_, 1, key) || !bindText(setStmt_, 2, value)) {
        noteFailure("write of", key, SQLITE_TOOBIG);
        return false;
    }
    const bool ok = runWrite(setStmt_, "write of", key);
    if (ok) failingTextWrite_.clear();
    return ok;
}

void SqliteKeyValueStore::setInt(const std::string& key, int32_t value) {
    if (!checkInPlace("number write of", key)) return;
    StatementUse use(setStmt_, dead_);
    if (!bindText(setStmt_, 1, key) || sqlite3_bind_int(setStmt_, 2, value) != SQLITE_OK) {
        noteFailure("number write of", key, SQLITE_TOOBIG);
        return;
    }
    runWrite(setStmt_, "number write of", key);
}

void SqliteKeyValueStore::deleteKey(const std::string& key) {
    if (!checkInPlace("deletion of", key)) return;
    StatementUse use(deleteStmt_, dead_);
    if (!bindText(deleteStmt_, 1, key)) {
        noteFailure("deletion of", key, SQLITE_TOOBIG);
        return;
    }
    runWrite(deleteStmt_, "deletion of", key);
}

void SqliteKeyValueStore::deleteAll() {
    if (!checkInPlace("deletion of", "every key")) return;
    StatementUse use(deleteAllStmt_, dead_);
    runWrite(deleteAllStmt_, "deletion of", "every key");
}
