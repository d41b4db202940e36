/*
 * Judges from the environment and SDL's driver name whether a window would be seen. The
 * environment comes in as a lookup function, and a variable set to an empty text counts as unset.
 */
#include "app/DisplayCheck.h"

#include <cstdlib>
#include <cstring>

namespace {
bool set(const DisplayCheck::Env& env, const char* name) {
    const char* v = env(name);
    return v && *v;
}
}  // namespace

std::string DisplayCheck::before(const Env& env) {
    if (set(env, "SDL_VIDEODRIVER") || set(env, "DISPLAY") || set(env, "WAYLAND_DISPLAY")) return "";
    return kNoDisplay;
}

std::string DisplayCheck::after(const Env& env, const char* currentDriver) {
    // A null driver name must not reach strcmp.
    if (set(env, "SDL_VIDEODRIVER") || !currentDriver) return "";
    if (std::strcmp(currentDriver, "offscreen") == 0 || std::strcmp(currentDriver, "dummy") == 0)
        return kNoDisplay;
    return "";
}

DisplayCheck::Env DisplayCheck::processEnv() {
    return [](const char* name) -> const char* { return std::getenv(name); };
}
