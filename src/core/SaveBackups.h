#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/DateTime.h"

// Rotating copies of the last good save texts, in a "backups" folder beside the store (never inside it):
// the first good save of each hour and of each day is copied, enciphered exactly as stored, written
// atomically; only the newest kHourly hourly and kDaily daily copies are kept.
class SaveBackups {
  public:
    static constexpr int kHourly = 6;
    static constexpr int kDaily = 7;
    static constexpr const char* kFolder = "backups";

    // One backup as `save backups` lists it.
    struct Entry {
        std::string path;
        std::string kinds;  // "hourly", "daily" or "hourly, daily" when both copies hold the same text
        std::string text;   // the stored (enciphered) text
        bool readable = false;
        std::string problem;  // why it cannot be read
        std::string time;     // the record's last save, "yyyy-MM-dd HH:mm:ss"
        int32_t saveSecond = 0;
        int32_t money = 0, diamond = 0, iron = 0;
        std::size_t crew = 0;
    };

    // Backups in `dataDir`; an empty `dataDir` keeps none (tests with a store in memory).
    explicit SaveBackups(std::string dataDir = "");

    // After a good save of `storedText` at local time `now`: makes the backup of this hour and of this
    // day when there is none yet, then prunes. Costs nothing until the hour changes. False (logged once)
    // when a copy could not be written; the save itself stands.
    bool keep(const std::string& storedText, const DateTime& now);

    // The backups of `dataDir`, newest first, read with `deviceId`. Two copies with the same text are one
    // entry.
    static std::vector<Entry> list(const std::string& dataDir, const std::string& deviceId);

  private:
    bool writeOne(const std::string& name, const std::string& prefix, int keepCount, const std::string& text);

    std::string dir_;
    std::string doneHour_;  // the hour whose backups are known to exist
    bool failed_ = false;
};
