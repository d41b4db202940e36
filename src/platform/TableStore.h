#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// Tables of rows keyed by a whole number, each row one text, kept beside the key-value store (in the same
// SQLite file for a game, in memory for report runs and tests). Used for records that grow with play and
// must never go into the save record, such as the ship's history. Table names are lower-case letters,
// digits and underscores. No method throws; a failure is false with the reason in `why`.
class TableStore {
  public:
    struct Row {
        int64_t key = 0;
        std::string value;
    };
    // What one write changes in one table: rows inserted or replaced, then every row below `dropBelow`
    // removed.
    struct Change {
        std::string table;
        std::vector<Row> put;
        int64_t dropBelow = std::numeric_limits<int64_t>::min();
    };

    virtual ~TableStore() = default;
    // Makes the table when it is missing; false when it cannot be made or exists in another form.
    virtual bool prepare(const std::string& table, std::string& why) = 0;
    // Every row of a prepared table, by key.
    virtual bool rows(const std::string& table, std::vector<Row>& out, std::string& why) = 0;
    // All changes as one transaction: every one or none.
    virtual bool apply(const std::vector<Change>& changes, std::string& why) = 0;

    static bool validName(const std::string& table);
};
