/*
 * Chooses the data folder and, as a separate step, creates it. resolve() only builds a path, which
 * is never empty, and leaves the disk unchanged; ensure() makes the folders and reports failure in
 * words.
 */
#include "platform/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {
std::string envValue(const char* name) {
    const char* value = std::getenv(name);
    // Unset and empty variables look the same to the callers, so both fall through to the next
    // choice.
    return value ? value : "";
}

std::string homeDirectory() {
    std::string home = envValue("HOME");
    if (!home.empty()) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return "";
}
}  // namespace

std::string DataDirectory::resolve(const std::string& option) {
    if (!option.empty()) return option;
    const std::string xdg = envValue("XDG_DATA_HOME");
    // The XDG rule: a relative XDG_DATA_HOME is invalid and is ignored.
    if (!xdg.empty() && fs::path(xdg).is_absolute()) return (fs::path(xdg) / "starboat").string();
    const std::string home = homeDirectory();
    if (!home.empty()) return (fs::path(home) / ".local" / "share" / "starboat").string();
    return "starboat-data";
}

bool DataDirectory::ensure(const std::string& dir, std::string* err) {
    const auto fail = [&](const std::string& reason) {
        if (err) *err = "cannot use the data directory " + dir + ": " + reason;
        return false;
    };
    if (dir.empty()) return fail("no path given");
    std::error_code ec;
    // With an error code passed in, a failure comes back as a reason instead of an exception; a
    // folder that already exists is no error.
    fs::create_directories(dir, ec);
    if (ec) return fail(ec.message());
    // A set code means the check itself failed; a clear one means something else has that name.
    if (!fs::is_directory(dir, ec)) return fail(ec ? ec.message() : "it exists and is not a directory");
    return true;
}
