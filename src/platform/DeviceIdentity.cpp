/*
 * Picks an identifier by trying its sources in a fixed order and stopping at the first that is not
 * empty. An unreadable or blank file counts as having none, so control falls through to the next
 * source and at last to a random identifier.
 */
#include "platform/DeviceIdentity.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {
// The first line of the file, without surrounding white space; empty when the file cannot be read.
std::string firstLine(const fs::path& path) {
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line)) return "";
    const char* space = " \t\r\n\v\f";
    const size_t begin = line.find_first_not_of(space);
    // A line of white space alone counts as empty, so resolve moves on.
    if (begin == std::string::npos) return "";
    return line.substr(begin, line.find_last_not_of(space) - begin + 1);
}

std::string randomHex32() {
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id(32, '0');
    for (char& c : id) c = "0123456789abcdef"[digit(device)];
    return id;
}

// Writes beside the target first, then renames, so a crash never leaves a half-written identifier.
bool keep(const fs::path& path, const std::string& id) {
    std::error_code ec;
    // An error here is not tested by itself: without the folder the temporary file cannot be
    // opened, and the stream check below returns false.
    fs::create_directories(path.parent_path(), ec);
    const fs::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << id << '\n';
        // Closing flushes the buffer, so a failed write shows in the stream state before the
        // rename.
        out.close();
        if (!out) return false;
    }
    fs::rename(temp, path, ec);
    if (ec) fs::remove(temp, ec);
    return !ec;
}
}  // namespace

std::string DeviceIdentity::resolve(const std::string& option, const std::string& dataDir,
                                    const std::string& machineIdPath) {
    // The option is returned as given, neither trimmed nor stored.
    if (!option.empty()) return option;
    if (std::string id = firstLine(machineIdPath); !id.empty()) return id;
    const fs::path kept = fs::path(dataDir) / kFileName;
    if (std::string id = firstLine(kept); !id.empty()) return id;
    std::string id = randomHex32();
    if (!keep(kept, id))
        Log::error("cannot keep the device identifier in " + kept.string() +
                   "; the next run will use another one");
    return id;
}
