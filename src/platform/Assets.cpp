#include "platform/Assets.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#ifndef SB_ASSETS_DIR
#define SB_ASSETS_DIR "assets"
#endif

static std::string& assetsDir() {
    static std::string dir = [] {
        if (const char* env = std::getenv("STARBOAT_ASSETS"); env && *env) return std::string(env);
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
