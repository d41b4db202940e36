#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/DateTime.h"

// Rotating copies of the last good save texts, in a "backups" folder beside the store (never inside it):
// the first good save of each hour and of each day is copied, enciphered exactly as stored, written
// atomically; only the newest kHourly hourly and kDaily daily copies are kept.
//
// "Newest" is the order of writing, never the date: every copy carries a sequence number at the front of
// its name (`00000042-hour-20250405-10.sav`, `00000043-day-20250405.sav`), one more than the highest in
// the folder, so a clock that was a year ahead for a while neither deletes each new copy as it is written
// nor lists the stale future ones first, and the names sort in writing order whatever the year. Copies
// named the older way (`hour-20250405-10.sav`) count as written before every numbered one.
//
// The folder and its files are never reached through a symbolic link: a link in the folder's place stops
// the backups (logged), a link among the files is skipped.
class SaveBackups {
  public:
    static constexpr int kHourly = 6;
    static constexpr int kDaily = 7;
    static constexpr const char* kFolder = "backups";

    // One backup as `save backups` lists it.
    struct Entry {
        std::string path;
        std::string kinds;      // "hourly", "daily" or "hourly, daily" when both copies hold the same text
        std::string text;       // the stored (enciphered) text
        int64_t sequence = -1;  // order of writing; -1 for a copy named the older way
        bool readable = false;
        std::string problem;  // why it cannot be read
        std::string time;     // the record's last save, "yyyy-MM-dd HH:mm:ss"
        int32_t saveSecond = 0;
        bool ahead = false;  // the record's save time is later than the clock's now
        int32_t money = 0, diamond = 0, iron = 0;
        std::size_t crew = 0;
    };

    // Backups in `dataDir`; an empty `dataDir` keeps none (tests with a store in memory).
    explicit SaveBackups(std::string dataDir = "");

    // After a good save of `storedText` at local time `now`: makes the backup of this hour and of this
    // day unless the newest-written copy of that kind is already of this hour (day), then prunes. Costs
    // nothing until the hour changes. The first call also clears temporary files a killed writer left.
    // False (logged once) when a copy could not be written; the save itself stands.
    bool keep(const std::string& storedText, const DateTime& now);
    // Whether keep() writes anything at all (false without a data directory).
    bool keeps() const { return !dir_.empty(); }

    // The backups of `dataDir` read with `deviceId`, readable ones first, each part newest-written first;
    // `nowSecond` (seconds since 2020) marks those dated ahead of the clock. Two copies with the same
    // text are one entry.
    static std::vector<Entry> list(const std::string& dataDir, const std::string& deviceId,
                                   int32_t nowSecond);

    // The stamp part of a backup name for `t`: the year in at least four digits, so a year below 1000
    // keeps the same width.
    static std::string dayStamp(const DateTime& t);

  private:
    bool writeOne(const std::string& kind, const std::string& stamp, int keepCount, const std::string& text);
    bool folderUsable();

    std::string dir_;
    std::string doneHour_;  // the hour whose backups are known to exist
    bool failed_ = false;
    bool swept_ = false;  // leftover temporary files cleared
};
