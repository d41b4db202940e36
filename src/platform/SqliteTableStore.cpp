/*
 * Keeps rows of an integer key and a text in tables of an SQLite file. prepare creates a table and
 * compiles its three statements into tables_; rows and apply refuse a name that is not there, so
 * prepare has to come first. apply carries a whole list of changes in one transaction, all or
 * nothing. Statements run through guardedCall, which works on the shared dead_: the methods look
 * at it after a call to tell a cut-off connection from an ordinary SQLite error.
 */
#include "platform/SqliteTableStore.h"

#include <sqlite3.h>

#include "platform/SqliteKeyValueStore.h"

std::unique_ptr<SqliteTableStore> SqliteTableStore::open(const std::string& path, std::string& why) {
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is an error, not a new empty database. NOMUTEX
    // drops SQLite's own locking of the connection, so one store must not be used by two threads
    // at once.
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still hands back a handle, which carries the message and has to be
        // closed. It is null only when SQLite had no memory for it, and closing null does nothing.
        why = "cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyMillis);
    std::unique_ptr<SqliteTableStore> store(new SqliteTableStore(db, path));
    // The key-value store's connection has put the file into WAL mode; normal sync is enough for rows
    // that a crash may lose a minute of.
    std::string ignored;
    store->exec("PRAGMA synchronous=NORMAL", ignored);
    return store;
}

SqliteTableStore::~SqliteTableStore() {
    // Closing writes the shared-memory index: a cut-off connection or a frozen index stays open instead.
    if (dead_ || SqliteKeyValueStore::sharedIndexFrozen(path_)) {
        SqliteKeyValueStore::abandon(db_);
        return;
    }
    // sqlite3_close refuses with SQLITE_BUSY while a prepared statement is left, so these go
    // first.
    for (auto& [name, s] : tables_) {
        sqlite3_finalize(s.select);
        sqlite3_finalize(s.put);
        sqlite3_finalize(s.drop);
    }
    SqliteKeyValueStore::guardedCall(
        [this] {
            sqlite3_close(db_);
            return SQLITE_OK;
        },
        dead_);
}

bool SqliteTableStore::usable(bool write, std::string& why) const {
    if (dead_) {
        why = "the store file was changed under the game";
        return false;
    }
    if (write && SqliteKeyValueStore::sharedIndexFrozen(path_)) {
        why = "the store's files are made unwritable";
        return false;
    }
    return true;
}

int SqliteTableStore::step(sqlite3_stmt* stmt) {
    return SqliteKeyValueStore::guardedCall([stmt] { return sqlite3_step(stmt); }, dead_);
}

std::string SqliteTableStore::error() const {
    return sqlite3_errmsg(db_);
}

bool SqliteTableStore::exec(const char* sql, std::string& why) {
    char* message = nullptr;
    const int rc = SqliteKeyValueStore::guardedCall(
        [this, sql, &message] { return sqlite3_exec(db_, sql, nullptr, nullptr, &message); }, dead_);
    if (rc == SQLITE_OK) return true;
    if (dead_) {
        why = "the store file was changed under the game";
        return false;
    }
    why = message ? message : error();
    sqlite3_free(message);
    return false;
}

bool SqliteTableStore::prepare(const std::string& table, std::string& why) {
    if (tables_.count(table)) return true;
    if (!usable(true, why)) return false;
    if (!validName(table)) {
        why = "no table may be called \"" + table + "\"";
        return false;
    }
    // The name is spliced into the SQL because a table name cannot be a bound parameter; hence the
    // validName check above.
    const std::string create = "CREATE TABLE IF NOT EXISTS " + table + "(k INTEGER PRIMARY KEY, v TEXT NOT NULL)";
    if (!exec(create.c_str(), why)) {
        why = "table " + table + ": " + why;
        return false;
    }
    Statements s;
    const std::string sel = "SELECT k, v FROM " + table + " ORDER BY k";
    const std::string put = "INSERT OR REPLACE INTO " + table + "(k, v) VALUES(?, ?)";
    const std::string drop = "DELETE FROM " + table + " WHERE k < ?";
    // A table of the same name in another form (other columns) fails here.
    if (sqlite3_prepare_v2(db_, sel.c_str(), -1, &s.select, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, put.c_str(), -1, &s.put, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, drop.c_str(), -1, &s.drop, nullptr) != SQLITE_OK) {
        // The chain stops at the first failure; statements not reached are still null, which
        // sqlite3_finalize accepts.
        why = "table " + table + " is not of the expected form: " + error();
        sqlite3_finalize(s.select);
        sqlite3_finalize(s.put);
        sqlite3_finalize(s.drop);
        return false;
    }
    tables_[table] = s;
    return true;
}

bool SqliteTableStore::rows(const std::string& table, std::vector<Row>& out, std::string& why) {
    out.clear();
    const auto it = tables_.find(table);
    if (it == tables_.end()) {
        why = "no table " + table;
        return false;
    }
    if (!usable(false, why)) return false;
    sqlite3_stmt* s = it->second.select;
    int rc;
    while ((rc = step(s)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(s, 1);
        out.push_back({sqlite3_column_int64(s, 0), text ? reinterpret_cast<const char*>(text) : ""});
    }
    if (dead_) {
        why = "the store file was changed under the game";
        return false;
    }
    // Ends the read after an error too; a statement left halfway would hold its read transaction
    // open and keep the write-ahead log from starting over.
    sqlite3_reset(s);
    if (rc != SQLITE_DONE) {
        why = "table " + table + ": " + sqlite3_errstr(rc);
        return false;
    }
    return true;
}

bool SqliteTableStore::apply(const std::vector<Change>& changes, std::string& why) {
    for (const Change& c : changes)
        if (!tables_.count(c.table)) {
            why = "no table " + c.table;
            return false;
        }
    if (!usable(true, why)) return false;
    // IMMEDIATE takes the write lock now, so a locked file fails here and not halfway through the
    // rows.
    if (!exec("BEGIN IMMEDIATE", why)) return false;
    const auto run = [&](sqlite3_stmt* s) {
        const int rc = step(s);
        if (dead_) {
            why = "the store file was changed under the game";
            return false;
        }
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        if (rc == SQLITE_DONE) return true;
        why = sqlite3_errstr(rc);
        return false;
    };
    bool ok = true;
    for (const Change& c : changes) {
        const Statements& s = tables_[c.table];
        for (const Row& r : c.put) {
            if (!ok) break;
            sqlite3_bind_int64(s.put, 1, r.key);
            sqlite3_bind_text(s.put, 2, r.value.data(), static_cast<int>(r.value.size()), SQLITE_TRANSIENT);
            ok = run(s.put);
        }
        // The lowest int64_t stands for no deletion. The delete follows the puts, so with
        // dropBelow 100 a row just put at key 90 goes too.
        if (ok && c.dropBelow != std::numeric_limits<int64_t>::min()) {
            sqlite3_bind_int64(s.drop, 1, c.dropBelow);
            ok = run(s.drop);
        }
        if (!ok) break;
    }
    std::string ignored;
    if (dead_) return false;
    if (!ok) {
        // Left open, the transaction would make the next BEGIN fail. The rollback's message goes
        // to `ignored` so that `why` keeps the first reason.
        exec("ROLLBACK", ignored);
        return false;
    }
    if (!exec("COMMIT", why)) {
        exec("ROLLBACK", ignored);
        return false;
    }
    return true;
}
