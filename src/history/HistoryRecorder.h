#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "history/HistorySample.h"

class TableStore;

// The ship's history at three resolutions: a sample per minute for the last kKeepMinutes, per hour for
// the last kKeepHours, per day for ever. Values are added to the open minute; when game time passes into
// another minute the open one is closed: merged into its minute, hour and day, and those three rows are
// written to the tables (history_minute, history_hour, history_day) in one transaction, the rows past
// their keeping dropped with it.
//
// The bound: at most kKeepMinutes + kKeepHours + one row a day, a row at most kColumns numbers. A year of
// play is 5405 rows, under 4 MB in the store even with every column in use (HistoryTest checks a year).
//
// A damaged history never stops the game: tables that cannot be made or read leave the history in memory
// for the run, rows that cannot be read are skipped, a write that fails keeps its rows and tries again at
// the next minute; each kind of trouble is logged once.
class HistoryRecorder {
  public:
    static constexpr int64_t kMinute = 60, kHour = 3600, kDay = 86400;
    static constexpr std::size_t kKeepMinutes = 48 * 60;
    static constexpr std::size_t kKeepHours = 90 * 24;
    static constexpr const char* kTables[3] = {"history_minute", "history_hour", "history_day"};
    enum Resolution { Minutes = 0, Hours, Days };

    // Reads what the tables hold (null: memory only).
    explicit HistoryRecorder(TableStore* store);

    // Moves game time to `now` (seconds since 2020): a new minute closes the open one first.
    void advanceTo(int64_t now);
    void add(int column, int64_t amount) { open_.add(column, amount); }
    void setWallet(int64_t gold, int64_t diamond, int64_t iron);
    // Closes the open minute as it stands (the run ends); later values of the same minute merge into it.
    void flush();

    const std::deque<HistorySample>& samples(Resolution r) const { return levels_[r]; }
    // The open minute so far.
    const HistorySample& open() const { return open_; }
    bool started() const { return started_; }
    // Whether the tables are in use (false: memory only, after trouble or without a store).
    bool stored() const { return store_ != nullptr; }
    // The problems met so far, one line each ("" when none).
    const std::string& trouble() const { return trouble_; }

    static int64_t stretch(Resolution r) { return r == Minutes ? kMinute : r == Hours ? kHour : kDay; }

  private:
    void load();
    void close();
    void write();
    void note(const std::string& line);

    TableStore* store_;
    std::deque<HistorySample> levels_[3];
    HistorySample open_;
    bool started_ = false;
    bool writeFailed_ = false;
    std::string trouble_;
};
