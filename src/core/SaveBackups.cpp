/*
 * Keeps numbered copies of save texts in one folder and reads them back for listing. The file
 * names are the only index: parseName turns a name into sequence, kind and stamp, and filesOf
 * sorts the results, which both the writing and the listing side rely on. keep goes from the
 * remembered hour through the folder check and a one-time sweep to writeOne, once per kind. list
 * is static and shares no state with a writing object; it deciphers and parses each distinct text
 * to describe it.
 */
#include "core/SaveBackups.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/DataUtils.h"
#include "core/SaveCipher.h"
#include "core/SaveDataPo.h"
#include "core/SaveJson.h"
#include "platform/AtomicFile.h"
#include "platform/FileErrors.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kHour = "hour";
constexpr const char* kDay = "day";
constexpr const char* kSuffix = ".sav";
// This is both the padding width when writing and the least number of digits parseName takes for a
// sequence, so raising it would make existing numbered names unreadable.
constexpr int kSequenceDigits = 8;
// A backup is a stored text; anything much larger in the folder is not one of ours.
constexpr off_t kMaxBackupBytes = 256ll * 1024 * 1024;

// Zero padding keeps stamps in time order when compared as text: hour 9 becomes "09", which sorts
// before "10".
std::string two(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// One backup file by its name: `SEQUENCE-KIND-STAMP.sav`, or `KIND-STAMP.sav` as older versions named it.
struct BackupFile {
    fs::path path;
    int64_t sequence = -1;
    std::string kind;  // kHour or kDay
    std::string stamp;
};

bool allDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Splits a file name into its parts and returns false for a foreign one. For
// "00000042-hour-20250405-10.sav" the sequence is 42, the kind "hour" and the stamp "20250405-10".
// `out` may be partly filled on false, so callers must drop it.
bool parseName(const std::string& name, BackupFile& out) {
    if (name.size() <= 4 || name.compare(name.size() - 4, 4, kSuffix) != 0) return false;
    std::string rest = name.substr(0, name.size() - 4);
    out.sequence = -1;
    const std::size_t dash = rest.find('-');
    if (dash == std::string::npos) return false;
    // The upper limit of 18 digits keeps std::stoll within 64 bits, so a long run of digits in a
    // name cannot make it throw. A head that is not a sequence stays in `rest` and is tried as the
    // kind.
    if (const std::string head = rest.substr(0, dash);
        allDigits(head) && head.size() >= kSequenceDigits && head.size() <= 18) {
        out.sequence = std::stoll(head);
        rest = rest.substr(dash + 1);
    }
    for (const char* kind : {kHour, kDay}) {
        const std::string prefix = std::string(kind) + "-";
        // The strict size comparison refuses a name with an empty stamp, such as "hour-.sav".
        if (rest.size() > prefix.size() && rest.compare(0, prefix.size(), prefix) == 0) {
            out.kind = kind;
            out.stamp = rest.substr(prefix.size());
            return true;
        }
    }
    return false;
}

// The backup files of `dir` (of one kind, or all when `kind` is null), newest-written first. Only plain
// files count: a symbolic link is never followed.
std::vector<BackupFile> filesOf(const fs::path& dir, const char* kind) {
    std::vector<BackupFile> out;
    std::error_code ec;
    // The error_code overloads keep a missing or unreadable folder from throwing; the result is
    // then empty or holds what was found so far.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        BackupFile f;
        if (!it->is_symlink(ec) && it->symlink_status(ec).type() == fs::file_type::regular &&
            parseName(it->path().filename().string(), f) && (!kind || f.kind == kind)) {
            f.path = it->path();
            out.push_back(std::move(f));
        }
    }
    // Files without a sequence all carry -1, so they land behind the numbered ones and are ordered
    // among themselves by name, descending. Within one kind that puts the later stamp first.
    std::sort(out.begin(), out.end(), [](const BackupFile& a, const BackupFile& b) {
        if (a.sequence != b.sequence) return a.sequence > b.sequence;
        return a.path.filename().string() > b.path.filename().string();
    });
    return out;
}

// The folder itself, never through a link.
bool isPlainFolder(const fs::path& dir) {
    std::error_code ec;
    return fs::symlink_status(dir, ec).type() == fs::file_type::directory;
}

// Reads a backup without following a link; false with the reason.
bool readBackup(const fs::path& path, std::string& text, std::string& why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        why = FileErrors::describe(errno);
        return false;
    }
    // The checks use the open descriptor, so they describe the very file that is read even if its
    // name is replaced meanwhile.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxBackupBytes) {
        ::close(fd);
        why = "too large to be a backup";
        return false;
    }
    text.assign(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t done = 0;
    // A read may deliver less than asked or be interrupted by a signal, so it repeats until the
    // expected size is reached. At an early end or an error the text is cut to the bytes that
    // arrived, and the caller still gets true; deciphering has to notice a shortened text.
    while (done < text.size()) {
        const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    text.resize(done);
    return true;
}
}  // namespace

// Fixed-width fields make the stamp sortable as text: 5 April 2025 gives "20250405".
std::string SaveBackups::dayStamp(const DateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", t.year, t.month, t.day);
    return buf;
}

// An empty dir_ is the mark for "no backups", which keep tests before touching the disk.
SaveBackups::SaveBackups(std::string dataDir) : dir_(dataDir.empty() ? "" : dataDir + "/" + kFolder) {}

// Creates the folder if nothing has its name, then checks again rather than relying on the
// creation, which also covers a link or a plain file in its place. failed_ limits the log to one
// line until a later success resets it.
bool SaveBackups::folderUsable() {
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(dir_, ec);
    if (st.type() == fs::file_type::not_found) fs::create_directory(dir_, ec);
    if (isPlainFolder(dir_)) return true;
    if (!failed_)
        Log::error("save backup: " + dir_ +
                   (st.type() == fs::file_type::symlink
                        ? " is a symbolic link; no backup is written through it"
                        : " cannot be used as the backup folder"));
    failed_ = true;
    return false;
}

// Writes a copy unless the newest one of this kind already has this stamp, then prunes. Returning
// before the pruning when the write fails means that old copies are never removed for a new one
// that does not exist.
bool SaveBackups::writeOne(const std::string& kind, const std::string& stamp, int keepCount,
                           const std::string& text) {
    const auto mine = filesOf(dir_, kind.c_str());
    if (mine.empty() || mine.front().stamp != stamp) {
        int64_t last = 0;
        // The highest sequence is taken over both kinds, so hourly and daily copies share one
        // count. With 42 as the highest the next file gets 00000043; in a folder without numbered
        // files the first gets 00000001, since `last` starts at 0.
        for (const BackupFile& f : filesOf(dir_, nullptr)) last = std::max(last, f.sequence);
        char seq[32];
        std::snprintf(seq, sizeof seq, "%0*lld", kSequenceDigits, static_cast<long long>(last + 1));
        const fs::path path = fs::path(dir_) / (std::string(seq) + "-" + kind + "-" + stamp + kSuffix);
        std::string why;
        if (!AtomicFile::writeNew(path.string(), text, why)) {
            if (!failed_) Log::error("save backup: " + why);
            failed_ = true;
            return false;
        }
    }
    // The folder is listed again so that the new copy counts towards the limit. With keepCount 6
    // and seven files, only index 6, the oldest written, is removed. A failed removal is ignored
    // and tried again at the next pruning.
    const auto files = filesOf(dir_, kind.c_str());
    std::error_code ec;
    for (std::size_t i = static_cast<std::size_t>(keepCount); i < files.size(); ++i)
        fs::remove(files[i].path, ec);
    return true;
}

bool SaveBackups::keep(const std::string& storedText, const DateTime& now) {
    if (dir_.empty()) return true;
    const std::string day = dayStamp(now);
    const std::string hour = day + "-" + two(now.hour);
    // This comparison comes before any file access, which is what makes repeated saves within an
    // hour cheap.
    if (hour == doneHour_) return true;
    if (!folderUsable()) return false;
    if (!swept_) {
        // Only the holder of the data directory writes here, so a temporary file is a killed writer's.
        std::error_code ec;
        for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec))
            if (it->path().filename().string().find(AtomicFile::kTempMark) != std::string::npos) {
                std::error_code rm;
                fs::remove(it->path(), rm);
            }
        swept_ = true;
    }
    // The daily copy is tried only after the hourly one succeeded. doneHour_ is set only when both
    // did, so a failure is retried at the next save; an hourly copy already written is then
    // recognised by its stamp and not written twice.
    const bool ok = writeOne(kHour, hour, kHourly, storedText) && writeOne(kDay, day, kDaily, storedText);
    if (ok) {
        doneHour_ = hour;
        if (failed_) Log::notice("save backup: backups are written again");
        failed_ = false;
    }
    return ok;
}

std::vector<SaveBackups::Entry> SaveBackups::list(const std::string& dataDir, const std::string& deviceId,
                                                  int32_t nowSecond) {
    const fs::path dir = fs::path(dataDir) / kFolder;
    std::vector<Entry> out;
    if (!isPlainFolder(dir)) return out;
    for (const BackupFile& f : filesOf(dir, nullptr)) {
        const char* kind = f.kind == kHour ? "hourly" : "daily";
        Entry e;
        e.path = f.path.string();
        e.kinds = kind;
        e.sequence = f.sequence;
        std::string why;
        // An unreadable file still gets an entry with its reason, so the listing shows it instead
        // of hiding it.
        if (!readBackup(f.path, e.text, why)) {
            e.problem = why;
            out.push_back(std::move(e));
            continue;
        }
        // The entry already in `out` was written later, because filesOf delivers the newest first;
        // it keeps its path and sequence. Empty texts are not merged, as they say nothing about
        // being the same save.
        const auto same = std::find_if(out.begin(), out.end(), [&](const Entry& seen) {
            return !e.text.empty() && seen.text == e.text;
        });
        if (same != out.end()) {
            same->kinds = "hourly, daily";  // one of each, whichever was written later
            continue;
        }
        std::string json;
        SaveDataPo rec;
        if (!SaveCipher::decipher(e.text, deviceId, json, &why))
            e.problem = "cannot be deciphered: " + why;
        else if (!SaveJson::read(json, rec, &why))
            e.problem = "not a readable record: " + why;
        else {
            e.readable = true;
            e.saveSecond = rec.save_lastTime;
            e.ahead = rec.save_lastTime > nowSecond;
            // Widening to 64 bits before multiplying matters: a 32-bit product would overflow
            // after about 2.1 million seconds, some 25 days after the start of 2020.
            e.time = DataUtils::date2020().plusMillis(int64_t{rec.save_lastTime} * 1000).format();
            e.money = rec.money;
            e.diamond = rec.diamond;
            e.iron = rec.iron;
            e.crew = rec.heroPoList.size();
        }
        out.push_back(std::move(e));
    }
    // Readable copies first, each part in the order of writing it already has.
    std::stable_partition(out.begin(), out.end(), [](const Entry& e) { return e.readable; });
    return out;
}
