#pragma once
// Plays a script's text on a game session in-process, each frame advancing the simulated clock with it:
// "" when every line passed, else the failing line's error.
#include <ostream>
#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "app/ScriptDriver.h"
#include "platform/Clock.h"

inline std::string playScript(GameSession& session, SimulatedClock& clock, std::ostream& out,
                              const std::string& script) {
    ScriptDriver driver(
        session,
        [&](double dt) {
            clock.advance(dt);
            session.step(dt);
        },
        out);
    std::istringstream in(script);
    return driver.run(in, "script") == 0 ? std::string() : driver.lastError();
}
