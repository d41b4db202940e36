/*
 * Checks when DisplayCheck refuses to open a window. Each case runs both of its steps on the same
 * made-up environment: before() judges by the variables alone, after() also by the driver SDL
 * picked. An empty string means go ahead, other text is the refusal. An offscreen or dummy driver
 * is thus accepted when SDL_VIDEODRIVER asked for it and refused when SDL fell back to it.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/DisplayCheck.h"

namespace {
// The map is captured by value: the lambda hands out pointers into its strings, and the caller's
// map may be a temporary.
DisplayCheck::Env envOf(const std::map<std::string, std::string>& vars) {
    return [vars](const char* name) -> const char* {
        const auto it = vars.find(name);
        return it == vars.end() ? nullptr : it->second.c_str();
    };
}
}  // namespace

TEST(DisplayCheck, AWindowNeedsADisplayOrADriverAskedFor) {
    const struct {
        const char* name;
        std::map<std::string, std::string> env;
        const char* driverAfter;  // what SDL picked
        bool refusedBefore, refusedAfter;
    } cases[] = {
        {"nothing set", {}, "offscreen", true, true},
        {"empty display", {{"DISPLAY", ""}}, "offscreen", true, true},
        {"x11", {{"DISPLAY", ":0"}}, "x11", false, false},
        {"wayland", {{"WAYLAND_DISPLAY", "wayland-0"}}, "wayland", false, false},
        {"display gone, SDL fell back", {{"DISPLAY", ":99"}}, "offscreen", false, true},
        {"fell back to dummy", {{"DISPLAY", ":99"}}, "dummy", false, true},
        {"offscreen asked for", {{"SDL_VIDEODRIVER", "offscreen"}}, "offscreen", false, false},
        {"dummy asked for", {{"SDL_VIDEODRIVER", "dummy"}}, "dummy", false, false},
        {"console driver asked for", {{"SDL_VIDEODRIVER", "kmsdrm"}}, "kmsdrm", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(!DisplayCheck::before(envOf(c.env)).empty(), c.refusedBefore);
        EXPECT_EQ(!DisplayCheck::after(envOf(c.env), c.driverAfter).empty(), c.refusedAfter);
    }
    EXPECT_EQ(DisplayCheck::before(envOf({})),
              "cannot open a window: no display (use --headless, or run under xvfb-run)");
}
