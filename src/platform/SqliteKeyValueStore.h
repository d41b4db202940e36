#pragma once
#include <cstdint>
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
class SqliteKeyValueStore : public KeyValueStore {
  public:
    static constexpr int kBusyMillis = 5;
    enum class Mode { ReadWrite, ReadOnly };

    // Opens (or creates) the file at `path`. Null when it cannot be opened, created or is not a database;
    // the reason goes to `*error` when given, otherwise to the error log. ReadOnly never creates or
    // changes anything and works in a read-only directory; its writes fail as ReadOnly.
    static std::unique_ptr<SqliteKeyValueStore> open(const std::string& path, std::string* error = nullptr,
                                                     Mode mode = Mode::ReadWrite);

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
    // Words for an SQLite result code with the system error behind it, such as "the disk is full".
    static std::string describeResult(sqlite3* db, int rc);

  private:
    SqliteKeyValueStore(sqlite3* db, std::string path);
    static std::unique_ptr<SqliteKeyValueStore> openReadOnly(const std::string& path, std::string* error);
    bool prepareAll(std::string* error);
    // Runs a write statement whose parameters are bound; logs and returns false on failure.
    bool runWrite(sqlite3_stmt* stmt, const char* what, const std::string& key);
    std::string failureLine(const char* what, const std::string& key, int rc) const;
    void logFailure(const char* what, const std::string& key, int rc) const;
    void noteFailure(const char* what, const std::string& key, int rc);

    sqlite3* db_ = nullptr;
    std::string path_;
    std::string failingTextWrite_;  // the text write whose failure was logged last
    sqlite3_stmt* hasStmt_ = nullptr;
    sqlite3_stmt* getStmt_ = nullptr;
    sqlite3_stmt* setStmt_ = nullptr;
    sqlite3_stmt* deleteStmt_ = nullptr;
    sqlite3_stmt* deleteAllStmt_ = nullptr;
};
