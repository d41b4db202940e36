#include "core/SaveBackups.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/DataUtils.h"
#include "core/SaveCipher.h"
#include "core/SaveDataPo.h"
#include "core/SaveJson.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kHourPrefix = "hour-";
constexpr const char* kDayPrefix = "day-";
constexpr const char* kSuffix = ".sav";
// A backup is a stored text; anything much larger in the folder is not one of ours.
constexpr std::uintmax_t kMaxBackupBytes = 256ull * 1024 * 1024;

std::string two(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

std::string dayStamp(const DateTime& t) {
    return std::to_string(t.year) + two(t.month) + two(t.day);
}

bool hasShape(const std::string& name, const std::string& prefix) {
    return name.size() > prefix.size() + 4 && name.compare(0, prefix.size(), prefix) == 0 &&
           name.compare(name.size() - 4, 4, kSuffix) == 0;
}

// Backup files with this prefix, newest (largest stamp) first.
std::vector<fs::path> filesOf(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && hasShape(it->path().filename().string(), prefix))
            out.push_back(it->path());
    std::sort(out.begin(), out.end(), [](const fs::path& a, const fs::path& b) { return a > b; });
    return out;
}
}  // namespace

SaveBackups::SaveBackups(std::string dataDir) : dir_(dataDir.empty() ? "" : dataDir + "/" + kFolder) {}

bool SaveBackups::writeOne(const std::string& name, const std::string& prefix, int keepCount,
                           const std::string& text) {
    const fs::path path = fs::path(dir_) / name;
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        std::string why;
        if (!AtomicFile::write(path.string(), text, why)) {
            if (!failed_) Log::error("save backup: " + why);
            failed_ = true;
            return false;
        }
    }
    const auto files = filesOf(dir_, prefix);
    for (std::size_t i = static_cast<std::size_t>(keepCount); i < files.size(); ++i) fs::remove(files[i], ec);
    return true;
}

bool SaveBackups::keep(const std::string& storedText, const DateTime& now) {
    if (dir_.empty()) return true;
    const std::string day = dayStamp(now);
    const std::string hour = day + "-" + two(now.hour);
    if (hour == doneHour_) return true;
    std::error_code ec;
    fs::create_directories(dir_, ec);
    const bool ok = writeOne(kHourPrefix + hour + kSuffix, kHourPrefix, kHourly, storedText) &&
                    writeOne(kDayPrefix + day + kSuffix, kDayPrefix, kDaily, storedText);
    if (ok) {
        doneHour_ = hour;
        if (failed_) Log::notice("save backup: backups are written again");
        failed_ = false;
    }
    return ok;
}

std::vector<SaveBackups::Entry> SaveBackups::list(const std::string& dataDir, const std::string& deviceId) {
    const fs::path dir = fs::path(dataDir) / kFolder;
    std::vector<Entry> out;
    auto add = [&](const fs::path& p, const char* kind) {
        std::error_code ec;
        Entry e;
        e.path = p.string();
        e.kinds = kind;
        const auto size = fs::file_size(p, ec);
        if (ec || size > kMaxBackupBytes) {
            e.problem = ec ? ec.message() : "too large to be a backup";
        } else {
            std::ifstream in(p, std::ios::binary);
            std::ostringstream ss;
            ss << in.rdbuf();
            e.text = ss.str();
            for (Entry& seen : out)
                if (seen.text == e.text && !e.text.empty()) {
                    seen.kinds += std::string(", ") + kind;
                    return;
                }
            std::string json, why;
            SaveDataPo rec;
            if (!SaveCipher::decipher(e.text, deviceId, json, &why))
                e.problem = "cannot be deciphered: " + why;
            else if (!SaveJson::read(json, rec, &why))
                e.problem = "not a readable record: " + why;
            else {
                e.readable = true;
                e.saveSecond = rec.save_lastTime;
                e.time = DataUtils::date2020().plusMillis(int64_t{rec.save_lastTime} * 1000).format();
                e.money = rec.money;
                e.diamond = rec.diamond;
                e.iron = rec.iron;
                e.crew = rec.heroPoList.size();
            }
        }
        out.push_back(std::move(e));
    };
    for (const fs::path& p : filesOf(dir, kHourPrefix)) add(p, "hourly");
    for (const fs::path& p : filesOf(dir, kDayPrefix)) add(p, "daily");
    // Newest record first; unreadable copies last.
    std::stable_sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
        if (a.readable != b.readable) return a.readable;
        return a.saveSecond > b.saveSecond;
    });
    return out;
}
