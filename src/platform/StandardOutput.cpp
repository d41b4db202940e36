#include "platform/StandardOutput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/FileErrors.h"

namespace {
bool g_regular = false;   // standard output is a regular file
off_t g_start = 0;        // where this program's output began in it
bool g_failed = false;    // something written was lost
bool g_reported = false;  // and a caller of write() has said so
int g_errno = 0;

std::string reason() {
    return "cannot write standard output: " + FileErrors::describe(g_errno ? g_errno : EIO);
}

void fail(int err) {
    if (!g_failed) g_errno = err;
    g_failed = true;
}
}  // namespace

void StandardOutput::begin() {
    struct stat st {};
    g_regular = ::fstat(STDOUT_FILENO, &st) == 0 && S_ISREG(st.st_mode);
    if (!g_regular) return;
    // Appending (>>) writes at the end whatever the offset says.
    const int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
    const off_t at = ::lseek(STDOUT_FILENO, 0, SEEK_CUR);
    g_start = (flags >= 0 && (flags & O_APPEND)) || at < 0 ? st.st_size : at;
}

bool StandardOutput::write(const std::string& bytes, bool flush, std::string& why) {
    errno = 0;
    const bool wrote = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
    if (!wrote || (flush && std::fflush(stdout) != 0) || std::ferror(stdout)) {
        fail(errno);
        g_reported = true;
        why = reason();
        return false;
    }
    return true;
}

bool StandardOutput::finish(std::string& why) {
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) fail(errno);
    // Kept open past the close, so what was written can still be cut away when the close itself fails.
    const int kept = g_regular ? ::dup(STDOUT_FILENO) : -1;
    errno = 0;
    if (std::fclose(stdout) != 0) fail(errno);
    if (g_failed && kept >= 0) {
        // Nothing the program wrote stays half there.
        struct stat st {};
        if (::fstat(kept, &st) == 0 && st.st_size > g_start) (void)!::ftruncate(kept, g_start);
    }
    if (kept >= 0) ::close(kept);
    if (!g_failed || g_reported) return true;
    g_reported = true;
    why = reason();
    return false;
}
