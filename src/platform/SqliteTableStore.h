#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/TableStore.h"

struct sqlite3;
struct sqlite3_stmt;

// Tables in an SQLite file, through a connection of their own beside the key-value store's: each table is
// `name(k INTEGER PRIMARY KEY, v TEXT NOT NULL)`. A write that finds the file locked waits only
// kBusyMillis and fails, so the main loop is never held up; the caller keeps its rows and writes later.
// Every SQLite call runs under the key-value store's SIGBUS guard: a store file changed under the map
// (made immutable, replaced) cuts this connection off, which is then never used or closed again, and a
// write into a frozen shared-memory index is refused before it starts.
class SqliteTableStore : public TableStore {
  public:
    static constexpr int kBusyMillis = 5;

    // Opens the existing file at `path`; null with the reason when it cannot be opened.
    static std::unique_ptr<SqliteTableStore> open(const std::string& path, std::string& why);
    ~SqliteTableStore() override;
    SqliteTableStore(const SqliteTableStore&) = delete;
    SqliteTableStore& operator=(const SqliteTableStore&) = delete;

    bool prepare(const std::string& table, std::string& why) override;
    bool rows(const std::string& table, std::vector<Row>& out, std::string& why) override;
    bool apply(const std::vector<Change>& changes, std::string& why) override;

  private:
    struct Statements {
        sqlite3_stmt* select = nullptr;
        sqlite3_stmt* put = nullptr;
        sqlite3_stmt* drop = nullptr;
    };
    SqliteTableStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
    bool exec(const char* sql, std::string& why);
    int step(sqlite3_stmt* stmt);
    std::string error() const;
    // False (with why) when the connection is cut off or a write would meet a frozen index.
    bool usable(bool write, std::string& why) const;

    sqlite3* db_ = nullptr;
    std::string path_;
    bool dead_ = false;
    std::map<std::string, Statements> tables_;
};
