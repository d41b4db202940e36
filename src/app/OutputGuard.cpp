/*
 * Decides whether an output path may be written without touching the data directory's own files.
 * The path and the directory are both resolved to where they really lead, then compared by the
 * name directly in the directory, by the first folder below it, and last by the file's identity on
 * disk. The first match gives the reason and refuses; without a match the write is allowed.
 */
#include "app/OutputGuard.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "app/Runtime.h"
#include "core/DataManager.h"
#include "core/SaveBackups.h"
#include "platform/DeviceIdentity.h"
#include "platform/DirectoryLock.h"

namespace fs = std::filesystem;

namespace {
// Where a write to `path` lands: every symbolic link on the way followed, a dangling last one included
// (writing through it would make its target).
fs::path landing(const fs::path& path) {
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    // The limit of 40 hops ends a cycle of links, which would otherwise keep this loop going.
    for (int hops = 0; hops < 40 && fs::is_symlink(p, ec); ++hops) {
        const fs::path to = fs::read_symlink(p, ec);
        if (ec) break;
        // A relative link counts from the folder that holds it: /a/out pointing to ../d/x becomes
        // /a/../d/x.
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    // The target may not exist yet, so the existing part is resolved and the rest is kept in
    // normal form.
    const fs::path canon = fs::weakly_canonical(p, ec);
    return ec ? p.lexically_normal() : canon;
}

bool startsWith(const std::string& s, const std::string& head) {
    return s.size() >= head.size() && s.compare(0, head.size(), head) == 0;
}

// What a name directly in the data directory is, or "" when it is free for output.
std::string ownFile(const std::string& name) {
    const std::string store = Runtime::kStoreFile;
    if (name == store) return "the save store";
    if (name == store + "-wal" || name == store + "-shm" || name == store + "-journal")
        return "a journal file of the save store";
    // The journal names share this prefix, so they are tested first to get their own wording.
    if (startsWith(name, store)) return "a copy of the save store";
    if (name == DirectoryLock::kFileName) return "the lock";
    if (name == Runtime::kLogFile) return "the log";
    if (name == DeviceIdentity::kFileName) return "the device identifier";
    if (startsWith(name, DataManager::kUnsavedPrefix)) return "an unsaved record";
    if (name == SaveBackups::kFolder) return "the backup folder";
    return "";
}
}  // namespace

bool OutputGuard::allows(const std::string& path, const std::string& dataDir, std::string& why) {
    if (dataDir.empty() || path.empty()) return true;
    const fs::path target = landing(path);
    const fs::path dir = landing(dataDir);
    const auto refuse = [&](const std::string& what) {
        why = "refusing to write " + path + ": it is " + what + " of the data directory " + dataDir +
              " (a script never writes over the store, its journal, the lock, the log or backups)";
        return false;
    };
    if (target.parent_path() == dir) {
        if (const std::string what = ownFile(target.filename().string()); !what.empty()) return refuse(what);
    }
    // A target outside the directory gives a path that starts with "..", while one at any depth in
    // the backup folder still starts with that folder's name.
    const fs::path rel = target.lexically_relative(dir);
    if (!rel.empty() && *rel.begin() == SaveBackups::kFolder) return refuse("a backup");

    // The same file under another name (a hard link) is refused as well.
    struct stat t {};
    // Without an existing file there is no identity to compare.
    if (::stat(target.c_str(), &t) != 0) return true;
    std::vector<fs::path> own;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (!ownFile(it->path().filename().string()).empty()) own.push_back(it->path());
    for (fs::directory_iterator it(dir / SaveBackups::kFolder, ec), end; !ec && it != end; it.increment(ec))
        own.push_back(it->path());
    for (const fs::path& p : own) {
        struct stat o {};
        if (::lstat(p.c_str(), &o) == 0 && o.st_dev == t.st_dev && o.st_ino == t.st_ino)
            return refuse("the file " + p.filename().string());
    }
    return true;
}
