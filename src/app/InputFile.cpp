/*
 * Loads a whole input into a string while holding it to a byte limit, from a path or from an open
 * stream. The path version settles the file's kind and size on the open descriptor, then reads in
 * chunks and checks the running total before each append. Both versions return false with a reason
 * in `why`; `out` may then hold old or partial text, so use it only after true.
 */
#include "app/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <istream>

#include "platform/FileErrors.h"

// An exact multiple of a megabyte is given in MB: 67108864 becomes "64 MB", while 1500 stays "1500
// bytes".
std::string InputFile::describeSize(long long bytes) {
    if (bytes % (1024 * 1024) == 0) return std::to_string(bytes / (1024 * 1024)) + " MB";
    return std::to_string(bytes) + " bytes";
}

bool InputFile::read(const std::string& path, long long maxBytes, std::string& out, std::string& why) {
    // Opened without blocking, so a FIFO with no writer cannot hang the program; checked on the open
    // descriptor, so what is checked is what is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        why = "cannot read " + path + ": " + FileErrors::describe(errno);
        return false;
    }
    // Zeroed because the message below reads st_mode even when fstat fails.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = path + (S_ISDIR(st.st_mode) ? " is a directory, not a file" : " is not a regular file");
        return false;
    }
    if (st.st_size > maxBytes) {
        ::close(fd);
        why = path + " is larger than " + describeSize(maxBytes);
        return false;
    }
    out.clear();
    out.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Kept before close, which may overwrite errno.
            const int err = errno;
            ::close(fd);
            why = "cannot read " + path + ": " + FileErrors::describe(err);
            return false;
        }
        if (n == 0) break;
        // A file that grows while it is read still stops at the limit.
        if (static_cast<long long>(out.size()) + n > maxBytes) {
            ::close(fd);
            why = path + " is larger than " + describeSize(maxBytes);
            return false;
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

bool InputFile::readStream(std::istream& in, long long maxBytes, std::string& out, std::string& why) {
    out.clear();
    char buf[65536];
    // The last, short chunk makes the read fail but leaves its length in gcount, so the second
    // test keeps the tail of the input.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        if (static_cast<long long>(out.size()) + in.gcount() > maxBytes) {
            why = "is larger than " + describeSize(maxBytes);
            return false;
        }
        out.append(buf, static_cast<std::size_t>(in.gcount()));
    }
    return true;
}
