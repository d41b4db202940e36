/*
 * Writes events as JSON lines to a file or standard output, with one static record holding the
 * stream and its state. The first failure is kept in that record: it silences emit and on, and
 * close hands it to the caller and clears it.
 */
#include "platform/Trace.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>

#include "platform/Clock.h"
#include "platform/FileErrors.h"
#include "platform/Host.h"
#include "platform/Log.h"
#include "platform/StandardOutput.h"

namespace {
struct TraceFile {
    std::FILE* file = nullptr;
    std::string path;
    bool regular = false;  // a regular file, removed when it could not be written whole
    std::string failure;   // why writing stopped; empty while all is well
};

TraceFile& trace() {
    static TraceFile t;
    return t;
}

void stop(const std::string& why) {
    TraceFile& t = trace();
    // Only the first reason is kept and logged; later errors usually follow from it.
    if (!t.failure.empty()) return;
    t.failure = why;
    Log::error("trace: " + why + "; the trace stops here");
}
}  // namespace

bool Trace::open(const std::string& path, std::string* why) {
    close();
    TraceFile& t = trace();
    t = TraceFile{};
    t.path = path;
    // Standard output is borrowed, so close must not close it.
    if (path == "-") {
        t.file = stdout;
        return true;
    }
    t.file = std::fopen(path.c_str(), "w");
    if (!t.file) {
        const std::string reason = "cannot write the trace file " + path + ": " + FileErrors::describe(errno);
        Log::error(reason);
        if (why) *why = reason;
        return false;
    }
    struct stat st {};
    // Remembered so that a failed trace written to a device or pipe does not delete that path.
    t.regular = ::fstat(fileno(t.file), &st) == 0 && S_ISREG(st.st_mode);
    return true;
}

bool Trace::close(std::string* why) {
    TraceFile& t = trace();
    if (!t.file) return true;
    if (t.file != stdout) {
        // Cleared so that an old error is not reported; EIO stands in when the call sets none.
        errno = 0;
        // Buffered text may fail only here, even though every fwrite succeeded.
        const bool flushed = std::fflush(t.file) == 0 && !std::ferror(t.file);
        if (!flushed)
            stop("cannot write the trace file " + t.path + ": " + FileErrors::describe(errno ? errno : EIO));
        errno = 0;
        if (std::fclose(t.file) != 0)
            stop("cannot write the trace file " + t.path + ": " + FileErrors::describe(errno ? errno : EIO));
        // Runs after fclose, whose own failure counts too.
        if (!t.failure.empty() && t.regular) {
            std::remove(t.path.c_str());
            t.failure += "; the partial trace file was removed";
        }
    }
    t.file = nullptr;
    if (t.failure.empty()) return true;
    if (why) *why = t.failure;
    t.failure.clear();
    return false;
}

bool Trace::on() {
    return trace().file != nullptr && trace().failure.empty();
}

void Trace::emit(const char* event, const nlohmann::ordered_json& values) {
    TraceFile& t = trace();
    if (!t.file || !t.failure.empty()) return;
    nlohmann::ordered_json line;
    // Simulated time is a sum of 0.02 s frames: to the millisecond it reads cleanly.
    const double time = Host::installed() ? Host::clock().realtimeSinceStartup() : 0.0;
    line["t"] = std::round(time * 1000.0) / 1000.0;
    line["event"] = event;
    // Copied after `t` and `event`, so a value under either name would replace it.
    if (values.is_object())
        for (auto it = values.begin(); it != values.end(); ++it) line[it.key()] = it.value();
    const std::string text = line.dump() + "\n";
    if (t.file == stdout) {
        std::string why;
        if (!StandardOutput::write(text, false, why)) stop(why);
        return;
    }
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), t.file) != text.size() || std::ferror(t.file))
        stop("cannot write the trace file " + t.path + ": " + FileErrors::describe(errno ? errno : EIO));
}
