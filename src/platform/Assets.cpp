#include "platform/Assets.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#ifndef SB_ASSETS_DIR
#define SB_ASSETS_DIR "assets"
#endif

// An installed program keeps its data beside it: <prefix>/bin/starboat and <prefix>/share/starboat/assets.
static std::string besideTheProgram() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "";
    const std::filesystem::path dir = exe.parent_path().parent_path() / "share" / "starboat" / "assets";
    return std::filesystem::is_directory(dir / "world", ec) ? dir.string() : "";
}

static std::string& assetsDir() {
    static std::string dir = [] {
        if (const char* env = std::getenv("STARBOAT_ASSETS"); env && *env) return std::string(env);
        if (std::string installed = besideTheProgram(); !installed.empty()) return installed;
        return std::string(SB_ASSETS_DIR);
    }();
    return dir;
}

void Assets::setDir(const std::string& dir) {
    assetsDir() = dir;
}
const std::string& Assets::dir() {
    return assetsDir();
}
std::string Assets::path(const std::string& relative) {
    return assetsDir() + "/" + relative;
}

std::optional<std::string> Assets::readText(const std::string& relative) {
    std::ifstream in(path(relative), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
