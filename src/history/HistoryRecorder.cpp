/*
 * Gathers values in one open sample and folds it into three levels of stored ones. The constructor
 * loads the tables; afterwards advanceTo() or flush() calls close(), which merges the open sample
 * into each level, trims the minutes and hours and ends in write(). Losing the store only makes
 * write() return at once, so the levels go on filling in memory. close() keeps each level in order
 * of start, which trimming from the front depends on.
 */
#include "history/HistoryRecorder.h"

#include <vector>

#include "platform/Log.h"
#include "platform/TableStore.h"

namespace {
// Rounds down below zero too, where C++ division rounds towards zero: -30 with a stretch of 60
// gives quotient 0 and remainder -30, so the result is -60 and not 0.
int64_t floorTo(int64_t t, int64_t stretch) {
    const int64_t q = t / stretch;
    return (t % stretch < 0 ? q - 1 : q) * stretch;
}
}  // namespace

HistoryRecorder::HistoryRecorder(TableStore* store) : store_(store) {
    load();
}

void HistoryRecorder::note(const std::string& line) {
    Log::notice("history: " + line);
    if (!trouble_.empty()) trouble_ += "\n";
    trouble_ += line;
}

void HistoryRecorder::load() {
    if (!store_) return;
    std::string why;
    for (const char* table : kTables)
        if (!store_->prepare(table, why)) {
            note(why + "; the history is kept in memory for this run");
            store_ = nullptr;
            return;
        }
    std::size_t skipped = 0;
    for (int r = 0; r < 3; ++r) {
        std::vector<TableStore::Row> rows;
        if (!store_->rows(kTables[r], rows, why)) {
            note(why + "; the history is kept in memory for this run");
            // Levels read before the failure are dropped as well, so the run does not go on with
            // part of a history.
            for (auto& level : levels_) level.clear();
            store_ = nullptr;
            return;
        }
        for (const TableStore::Row& row : rows) {
            HistorySample s;
            s.start = row.key;
            // A key off its level's grid is refused, such as 7260 among the hours, because close()
            // finds a stretch by comparing exact starts.
            if (row.key % stretch(static_cast<Resolution>(r)) != 0 || !HistorySample::decode(row.value, s)) {
                ++skipped;
                continue;
            }
            levels_[r].push_back(s);
        }
    }
    if (skipped) note(std::to_string(skipped) + " rows could not be read and are left out");
}

void HistoryRecorder::setWallet(int64_t gold, int64_t diamond, int64_t iron) {
    open_.v[HistoryColumns::wallet(HistoryColumns::Gold)] = gold;
    open_.v[HistoryColumns::wallet(HistoryColumns::Diamond)] = diamond;
    open_.v[HistoryColumns::wallet(HistoryColumns::Iron)] = iron;
}

void HistoryRecorder::advanceTo(int64_t now) {
    const int64_t minute = floorTo(now, kMinute);
    if (!started_) {
        started_ = true;
        open_.start = minute;
        return;
    }
    if (minute == open_.start) return;
    close();
    HistorySample next;
    next.start = minute;
    // Balances carry over while the flows start again at zero; without this the new minute would
    // show an empty wallet until the next setWallet().
    next.v[HistoryColumns::wallet(0)] = open_[HistoryColumns::wallet(0)];
    next.v[HistoryColumns::wallet(1)] = open_[HistoryColumns::wallet(1)];
    next.v[HistoryColumns::wallet(2)] = open_[HistoryColumns::wallet(2)];
    open_ = next;
}

void HistoryRecorder::flush() {
    if (!started_) return;
    close();
    // Only the start and the wallet survive, since the flows are stored by now. With 5 gold earned
    // before a flush and 3 after it the minute ends at 8; left in place, the 5 would be merged
    // twice.
    const HistorySample wallet = open_;
    open_ = HistorySample();
    open_.start = wallet.start;
    for (int c = 0; c < HistoryColumns::kIncome; ++c) open_.v[static_cast<std::size_t>(c)] = wallet[c];
}

void HistoryRecorder::close() {
    for (int r = 0; r < 3; ++r) {
        auto& level = levels_[r];
        // The same minute lands in three stretches: a start of 93780 goes to minute 93780, hour
        // 93600 and day 86400.
        const int64_t start = floorTo(open_.start, stretch(static_cast<Resolution>(r)));
        if (!level.empty() && level.back().start == start) {
            level.back().merge(open_);
        } else {
            HistorySample s = open_;
            s.start = start;
            // A clock set back starts a stretch before the last one: it is kept in order.
            if (!level.empty() && level.back().start > start) {
                auto it = level.end();
                while (it != level.begin() && (it - 1)->start > start) --it;
                if (it != level.begin() && (it - 1)->start == start)
                    (it - 1)->merge(open_);
                else
                    level.insert(it, s);
            } else {
                level.push_back(s);
            }
        }
    }
    while (levels_[Minutes].size() > kKeepMinutes) levels_[Minutes].pop_front();
    while (levels_[Hours].size() > kKeepHours) levels_[Hours].pop_front();
    write();
}

void HistoryRecorder::write() {
    if (!store_) return;
    std::vector<TableStore::Change> changes;
    const int64_t minute = floorTo(open_.start, kMinute);
    for (int r = 0; r < 3; ++r) {
        TableStore::Change c;
        c.table = kTables[r];
        const int64_t start = floorTo(minute, stretch(static_cast<Resolution>(r)));
        for (const HistorySample& s : levels_[r])
            if (s.start == start) c.put.push_back({s.start, s.encode()});
        // A write that failed before put nothing of its rows: every row still held goes again.
        if (writeFailed_) {
            c.put.clear();
            for (const HistorySample& s : levels_[r]) c.put.push_back({s.start, s.encode()});
        }
        // The levels were trimmed before this call, so the front is the oldest row to keep. Days
        // have no limit and drop nothing.
        if (r != Days && !levels_[r].empty()) c.dropBelow = levels_[r].front().start;
        changes.push_back(std::move(c));
    }
    std::string why;
    if (store_->apply(changes, why)) {
        writeFailed_ = false;
        return;
    }
    // Noted once for a run of failures; the next write that succeeds clears the flag.
    if (!writeFailed_) note("cannot write: " + why + "; the rows are kept and written later");
    writeFailed_ = true;
}
