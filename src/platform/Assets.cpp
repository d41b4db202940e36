#include "platform/Assets.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <algorithm>
#include <system_error>

#ifndef SB_ASSETS_DIR
#define SB_ASSETS_DIR "assets"
#endif
#ifndef SB_BUILD_DIR
#define SB_BUILD_DIR ""
#endif
#ifndef SB_INSTALL_ASSETS_REL
#define SB_INSTALL_ASSETS_REL "../share/starboat/assets"
#endif

namespace fs = std::filesystem;

static fs::path programPath() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe;
}

// True when `path` lies inside `dir` (both made canonical as far as they exist).
static bool inside(const fs::path& path, const fs::path& dir) {
    std::error_code ec;
    const fs::path p = fs::weakly_canonical(path, ec);
    if (ec) return false;
    const fs::path d = fs::weakly_canonical(dir, ec);
    if (ec || d.empty()) return false;
    const auto [pe, de] = std::mismatch(p.begin(), p.end(), d.begin(), d.end());
    return de == d.end();
}

// An installed program keeps its data where the install put it, relative to its own binary: with the
// default layout <prefix>/bin/starboat and <prefix>/share/starboat/assets, with a packager's layout
// (say /usr/games and /usr/share/games) whatever the build was configured with.
static std::string installedDir(const fs::path& exe) {
    if (exe.empty()) return "";
    return (exe.parent_path() / SB_INSTALL_ASSETS_REL).lexically_normal().string();
}

static std::string& assetsDir() {
    static std::string dir = [] {
        if (const char* env = std::getenv("STARBOAT_ASSETS"); env && *env) return std::string(env);
        const fs::path exe = programPath();
        const std::string installed = installedDir(exe);
        std::error_code ec;
        if (!installed.empty() && fs::is_directory(fs::path(installed) / "world", ec)) return installed;
        // Only a program in its own build tree (the game, its tests and benchmarks) reads the source
        // tree's data; an installed one never does, even when the source tree is still there.
        if (exe.empty() || inside(exe, SB_BUILD_DIR)) return std::string(SB_ASSETS_DIR);
        return installed;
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
