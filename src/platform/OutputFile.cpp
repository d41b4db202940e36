#include "platform/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/FileErrors.h"

namespace {
bool writeAll(int fd, const std::string& bytes, int& err) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            err = n == 0 ? ENOSPC : errno;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}
}  // namespace

bool OutputFile::write(const std::string& path, const std::string& bytes, std::string& why) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = "cannot write " + path + ": " + FileErrors::describe(errno);
        return false;
    }
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    int err = 0;
    bool ok = writeAll(fd, bytes, err);
    // A file system that reserves room lazily (NFS, some FUSE) reports a full disk only here.
    if (::close(fd) != 0 && ok) ok = false, err = errno;
    if (ok) return true;
    if (regular) {
        // The half-written file goes; through a link, the file the link names.
        char real[PATH_MAX];
        ::unlink(::realpath(path.c_str(), real) ? real : path.c_str());
    }
    why = "cannot write " + path + ": " + FileErrors::describe(err);
    return false;
}
