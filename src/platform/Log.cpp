#include "platform/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>

namespace {
const char* const kPattern = "%Y-%m-%d %H:%M:%S.%e %l %v";

struct LogState {
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<spdlog::sinks::stderr_sink_mt> errSink;
    std::shared_ptr<spdlog::sinks::basic_file_sink_mt> fileSink;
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
    try {
        s.fileSink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false);
        s.fileSink->set_pattern(kPattern);
    } catch (const spdlog::spdlog_ex& e) {
        s.fileSink.reset();
        s.logger->error("cannot open log file {}: {}", path, e.what());
    }
    rebuildSinks(s);
}

void Log::setQuiet(bool quiet) {
    auto& s = state();
    s.quiet = quiet;
    rebuildSinks(s);
}

void Log::notice(std::string_view line) {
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
