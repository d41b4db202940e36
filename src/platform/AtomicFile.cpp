#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/FileErrors.h"

namespace {
bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Moves `from` to `to` without replacing an existing `to`.
int renameNoReplace(const char* from, const char* to) {
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // A file system without the flag: a hard link fails the same way when `to` exists.
    if (::link(from, to) != 0) return -1;
    ::unlink(from);
    return 0;
}
}  // namespace

bool AtomicFile::write(const std::string& path, const std::string& text, std::string& why) {
    return writeTo(path, text, true, why);
}

bool AtomicFile::writeNew(const std::string& path, const std::string& text, std::string& why) {
    return writeTo(path, text, false, why);
}

bool AtomicFile::writeTo(const std::string& path, const std::string& text, bool replace, std::string& why) {
    const std::string temp = path + kTempMark + std::to_string(::getpid());
    // A temporary file left by an earlier process of the same id is ours to replace; whatever is there
    // (a symbolic link included) is removed, never written through.
    ::unlink(temp.c_str());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = "cannot write " + temp + ": " + FileErrors::describe(errno);
        return false;
    }
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    int err = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) ok = false, err = errno;
    if (ok && (replace ? std::rename(temp.c_str(), path.c_str())
                       : renameNoReplace(temp.c_str(), path.c_str())) != 0)
        ok = false, err = errno;
    if (!ok) {
        ::unlink(temp.c_str());
        why = "cannot write " + path + ": " +
              (err == EEXIST ? std::string("it already exists") : FileErrors::describe(err));
        return false;
    }
    // The rename itself reaches the disk with the directory.
    const std::string dir = std::filesystem::path(path).parent_path().string();
    const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}
