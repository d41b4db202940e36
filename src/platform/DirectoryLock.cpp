/*
 * Holds a directory through a locked file whose open descriptor is the hold itself. Taking the
 * lock drops any earlier hold, and the descriptor and path are stored only once the lock is won,
 * so a failed attempt leaves the object holding nothing.
 */
#include "platform/DirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/FileErrors.h"

DirectoryLock::~DirectoryLock() {
    release();
}

DirectoryLock::Result DirectoryLock::acquire(const std::string& dir, std::string& why) {
    // A second descriptor on the same file would conflict with our own lock and report Busy.
    release();
    const std::string path = dir + "/" + kFileName;
    // O_CLOEXEC keeps the descriptor, and with it the lock, out of programs started by exec;
    // O_NOFOLLOW refuses a symbolic link as the lock file.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        why = "cannot make the lock file " + path + ": " + FileErrors::describe(errno);
        return Result::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first because close may change errno.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return Result::Busy;
        why = "cannot lock " + path + ": " + FileErrors::describe(err);
        return Result::Failed;
    }
    fd_ = fd;
    path_ = path;
    // The holder's process id, for a person looking at the file; the lock itself is what counts.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied only after the lock is won, so a losing process does not erase the holder's id.
    if (::ftruncate(fd_, 0) == 0) {
        const ssize_t written = ::pwrite(fd_, pid.data(), pid.size(), 0);
        (void)written;
    }
    return Result::Held;
}

bool DirectoryLock::stillHeld(std::string& why) const {
    if (fd_ < 0) {
        why = "the data directory is not held";
        return false;
    }
    struct stat mine {};
    struct stat there {};
    // Device and inode together identify a file.
    if (::fstat(fd_, &mine) != 0 || ::lstat(path_.c_str(), &there) != 0 || mine.st_dev != there.st_dev ||
        mine.st_ino != there.st_ino) {
        why = "the lock file " + path_ + " was removed or replaced, so the data directory is no longer held";
        return false;
    }
    return true;
}

void DirectoryLock::release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the descriptor drops the flock
    fd_ = -1;
}
