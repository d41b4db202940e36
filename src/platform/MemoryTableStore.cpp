/*
 * Holds each table as a map ordered by key, so rows come out in ascending order and old ones go in
 * a single range erase. A table must be prepared before its rows can be read or changed.
 */
#include "platform/MemoryTableStore.h"

bool TableStore::validName(const std::string& table) {
    if (table.empty() || table.size() > 64) return false;
    for (char c : table)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

bool MemoryTableStore::prepare(const std::string& table, std::string& why) {
    if (!validName(table)) {
        why = "no table may be called \"" + table + "\"";
        return false;
    }
    // Indexing adds an empty table, or leaves an existing one with its rows.
    tables_[table];
    return true;
}

bool MemoryTableStore::rows(const std::string& table, std::vector<Row>& out, std::string& why) {
    out.clear();
    const auto it = tables_.find(table);
    if (it == tables_.end()) {
        why = "no table " + table;
        return false;
    }
    for (const auto& [key, value] : it->second) out.push_back({key, value});
    return true;
}

bool MemoryTableStore::apply(const std::vector<Change>& changes, std::string& why) {
    // All names are checked before the first change, so an unknown table leaves everything
    // untouched.
    for (const Change& c : changes)
        if (!tables_.count(c.table)) {
            why = "no table " + c.table;
            return false;
        }
    for (const Change& c : changes) {
        auto& t = tables_[c.table];
        for (const Row& r : c.put) t[r.key] = r.value;
        // Runs after the puts, so it also drops rows just put: with dropBelow 10, key 9 goes and
        // key 10 stays.
        t.erase(t.begin(), t.lower_bound(c.dropBelow));
    }
    return true;
}

std::size_t MemoryTableStore::bytes() const {
    std::size_t n = 0;
    for (const auto& [name, t] : tables_)
        for (const auto& [key, value] : t) n += sizeof(key) + value.size();
    return n;
}
