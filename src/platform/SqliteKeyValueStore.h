#pragma once
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

// The persistent store: one SQLite file holding the table prefs(key, value), texts as TEXT and integers
// as INTEGER. Every write is its own committed transaction in WAL mode, so a crash keeps either the old
// or the new value. Statements are prepared once. No method throws: an SQLite failure is logged as one
// error line and the read gives its fallback; a failed write also says why through lastWriteFailure().
// A write that finds the file locked by another process waits only kBusyMillis, so a caller on the main
// loop is never held up; it fails as Busy and the caller tries again later.
//
// Every write first checks that the file it writes is still the one at the store's path (not deleted or
// replaced under the running game) and that the holder's guard (the data directory's lock) still holds;
// otherwise it fails as Moved instead of reporting success into a file no later start will find.
//
// The write-ahead log stays bounded. Once it holds kCheckpointPages, every commit copies it back into
// the file (a checkpoint); when nothing reads an older state, the next write starts it over and it is cut
// back to kWalKeepBytes. Another program holding a read transaction open keeps the log from starting
// over, so it grows with every write while that lasts; at kWalMaxPages a write first tries to empty the
// log and, while the reader still holds it, fails as Busy ("in use by another program") instead of
// growing it further. When the reader lets go, the next write empties the log and goes through.
//
// A file another tool made in rollback-journal mode is turned to WAL mode at open. That needs the file
// to itself: the open waits for it up to kOpenWaitMillis, as a read waits for a lock, and if another
// program still holds the file, the store is used in its own mode for this run and turned at a later one.
class SqliteKeyValueStore : public KeyValueStore {
  public:
    static constexpr int kBusyMillis = 5;
    // How long the open waits for another program's lock (to read the schema, to turn the journal mode).
    static constexpr int kOpenWaitMillis = 1000;
    // The write-ahead log, in pages of the file (4 KB): checkpointed from this many on (SQLite's own
    // default), cut back to kWalKeepBytes when it starts over, and never grown past kWalMaxPages (64 MB).
    static constexpr int kCheckpointPages = 1000;
    static constexpr long long kWalKeepBytes = 4LL * 1024 * 1024;
    static constexpr int kWalMaxPages = 16384;
    // The longest path of a store file, in bytes once made absolute: SQLite holds a file's full name,
    // with the "-journal" it may add, in 512 bytes. A longer one is refused as too long before SQLite
    // says only "unable to open database file".
    static constexpr std::size_t kMaxPathBytes = 512 - 8;
    // The longest text a value may be (SQLite's limit on a string); a longer write fails as TooBig.
    static constexpr std::size_t kMaxTextBytes = 1000000000;
    enum class Mode { ReadWrite, ReadOnly };

    // Opens (or creates) the file at `path`. Null when it cannot be opened, created or is not a database;
    // the reason goes to `*error` when given, otherwise to the error log. ReadOnly never creates or
    // changes anything and works in a read-only directory; its writes fail as ReadOnly.
    // `*damaged` (when given) is set when the open failed because the file is damaged: not a database,
    // a damaged page (a ReadWrite open checks every page), or a directory or other non-file in its place;
    // it stays false for a failure that says nothing of the file (no room, no permission, a lock).
    static std::unique_ptr<SqliteKeyValueStore> open(const std::string& path, std::string* error = nullptr,
                                                     Mode mode = Mode::ReadWrite, bool* damaged = nullptr);
    // Whether an SQLite result code means the file itself is damaged.
    static bool isDamage(int rc);

    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    bool hasKey(const std::string& key) const override;
    std::string getString(const std::string& key, const std::string& fallback = "") const override;
    bool setString(const std::string& key, const std::string& value) override;
    int32_t getInt(const std::string& key, int32_t fallback = 0) const override;
    void setInt(const std::string& key, int32_t value) override;
    void deleteKey(const std::string& key) override;
    void deleteAll() override;

    const std::string& path() const { return path_; }
    // Called before every write; false with the reason stops the write as Moved. The program sets it to
    // the data directory lock's check.
    void setGuard(std::function<bool(std::string&)> guard) { guard_ = std::move(guard); }
    // Whether the file at the store's path is still the one this store opened, and the guard holds;
    // false with the reason otherwise.
    bool inPlace(std::string& why) const;
    // The length of `path` as SQLite will see it: absolute, with its symbolic links resolved.
    static std::size_t fullPathBytes(const std::string& path);
    // Words for an SQLite result code with the system error behind it, such as "the disk is full".
    static std::string describeResult(sqlite3* db, int rc);

    // For other connections to a store file (the history's tables), the same protection as this one's:
    // runs `call` (an SQLite call giving a result code) with SIGBUS turned into SQLITE_IOERR and `dead`
    // set; whether the store file's shared-memory index at `path` is made immutable or append-only (a write
    // or a close would bring SIGBUS); and a connection left open to the end of the process.
    static int guardedCall(const std::function<int()>& call, bool& dead);
    static bool sharedIndexFrozen(const std::string& path);
    static void abandon(sqlite3* db);

  private:
    SqliteKeyValueStore(sqlite3* db, std::string path);
    static std::unique_ptr<SqliteKeyValueStore> openReadOnly(const std::string& path, std::string* error);
    bool prepareAll(std::string* error);
    // PRAGMA quick_check: false with what it found; `damage` tells a damaged page or file from a check
    // that could not run (another program's lock, an I/O error).
    bool quickCheck(std::string& why, bool& damage);
    void rememberIdentity();
    // Whether the store's shared-memory index file is immutable or append-only (`which` names it).
    bool frozenFile(std::string& which) const;
    // Runs a write statement whose parameters are bound; logs and returns false on failure.
    bool runWrite(sqlite3_stmt* stmt, const char* what, const std::string& key);
    std::string failureLine(const char* what, const std::string& key, int rc) const;
    void logFailure(const char* what, const std::string& key, int rc) const;
    void noteFailure(const char* what, const std::string& key, int rc);
    // Notes a read that failed; a damaged file is remembered (readDamaged()).
    void noteReadFailure(const char* what, const std::string& key, int rc) const;
    // False (noted as Moved) when the write must not happen.
    bool checkInPlace(const char* what, const std::string& key);
    // Before a write: false (the failure noted) when the log is at kWalMaxPages and cannot be emptied.
    bool walHasRoom(const char* what, const std::string& key);
    static int onWalCommit(void* self, sqlite3* db, const char* name, int pages);

    sqlite3* db_ = nullptr;
    std::string path_;
    std::string failingTextWrite_;  // the text write whose failure was logged last
    dev_t device_ = 0;              // identity of the file opened, to notice it being replaced
    ino_t inode_ = 0;
    std::function<bool(std::string&)> guard_;
    mutable bool dead_ = false;  // a statement was cut off by SIGBUS: the connection is never used again
    int walPages_ = 0;           // pages in the write-ahead log after the last commit
    sqlite3_stmt* hasStmt_ = nullptr;
    sqlite3_stmt* getStmt_ = nullptr;
    sqlite3_stmt* setStmt_ = nullptr;
    sqlite3_stmt* deleteStmt_ = nullptr;
    sqlite3_stmt* deleteAllStmt_ = nullptr;
};
