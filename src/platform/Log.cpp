/*
 * Sends notices and errors through a single spdlog logger whose sinks are stderr, unless quiet is
 * set, and the log file once one is open. The logger, its sinks, the quiet flag and the error
 * count live in one LogState built on first use, so logging works before openFile is called.
 * openFile and setQuiet change that state and then rebuild the logger's sink list in place, which
 * takes no lock, so neither may run while another thread is logging.
 */
#include "platform/Log.h"

#include <fcntl.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <mutex>

#include "platform/FileErrors.h"

namespace {
const char* const kPattern = "%Y-%m-%d %H:%M:%S.%e %l %v";

// The log file, appended to through a descriptor opened without following a symbolic link: a link put in
// the log's place never sends the game's lines into another file.
class AppendFileSink : public spdlog::sinks::base_sink<std::mutex> {
  public:
    explicit AppendFileSink(int fd) : fd_(fd) {}
    ~AppendFileSink() override { ::close(fd_); }
    AppendFileSink(const AppendFileSink&) = delete;
    AppendFileSink& operator=(const AppendFileSink&) = delete;

  protected:
    // A write may take only part of the line, so the loop goes on from `done`. The base class
    // holds its mutex around this call, which keeps lines from different threads apart.
    void sink_it_(const spdlog::details::log_msg& msg) override {
        spdlog::memory_buf_t line;
        formatter_->format(msg, line);
        std::size_t done = 0;
        while (done < line.size()) {
            const ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;  // a full disk loses log lines, never the game
            done += static_cast<std::size_t>(n);
        }
    }
    void flush_() override {}

  private:
    int fd_;
};

struct LogState {
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<spdlog::sinks::stderr_sink_mt> errSink;
    std::shared_ptr<AppendFileSink> fileSink;
    int errors = 0;
    bool quiet = false;
};

LogState& state() {
    static LogState s = [] {
        LogState st;
        st.errSink = std::make_shared<spdlog::sinks::stderr_sink_mt>();
        st.logger = std::make_shared<spdlog::logger>("starboat", st.errSink);
        st.logger->set_pattern(kPattern);
        st.logger->set_level(spdlog::level::info);
        st.logger->flush_on(spdlog::level::info);
        return st;
    }();
    return s;
}

void rebuildSinks(LogState& s) {
    auto& sinks = s.logger->sinks();
    sinks.clear();
    if (!s.quiet) sinks.push_back(s.errSink);
    if (s.fileSink) sinks.push_back(s.fileSink);
}

// Keeps every entry on one line whatever the text holds.
std::string oneLine(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '\n' || c == '\r') c = ' ';
    return out;
}
}  // namespace

void Log::openFile(const std::string& path) {
    auto& s = state();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        // errno is saved first because the calls below may change it. The old file sink is gone
        // before the message is logged, so only stderr can show it, and errorCount() does not
        // count it.
        const int err = errno;
        s.fileSink.reset();
        rebuildSinks(s);
        s.logger->error("cannot open log file {}: {}", path,
                        err == ELOOP ? std::string("it is a symbolic link") : FileErrors::describe(err));
        return;
    }
    s.fileSink = std::make_shared<AppendFileSink>(fd);
    // The logger's own set_pattern reached only the sinks it had then, so a new sink needs the
    // pattern itself.
    s.fileSink->set_pattern(kPattern);
    rebuildSinks(s);
}

void Log::setQuiet(bool quiet) {
    auto& s = state();
    s.quiet = quiet;
    rebuildSinks(s);
}

void Log::notice(std::string_view line) {
    // The text goes in as an argument, so braces in it are not read as format fields.
    state().logger->info("{}", oneLine(line));
}

void Log::error(std::string_view line) {
    auto& s = state();
    ++s.errors;
    s.logger->error("{}", oneLine(line));
}

int Log::errorCount() {
    return state().errors;
}
void Log::resetErrorCount() {
    state().errors = 0;
}
