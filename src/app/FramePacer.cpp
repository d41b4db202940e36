/*
 * Sets the least gap between drawn frames from the chosen rate and idleness, and separately cuts
 * elapsed time into world steps.
 */
#include "app/FramePacer.h"

#include <algorithm>
#include <cmath>

double FramePacer::drawInterval(double now) const {
    const bool away = idle(now);
    switch (rate_) {
        case PlayerSettings::FrameRate::Fps60:
            return away ? 1.0 / 30.0 : 1.0 / 60.0;
        case PlayerSettings::FrameRate::Fps30:
            return 1.0 / 30.0;
        case PlayerSettings::FrameRate::BatterySaver:
            return away ? 1.0 / 15.0 : 1.0 / 30.0;
    }
    return 1.0 / 60.0;
}

int FramePacer::stepFrame(double dt, const std::function<void(double)>& step) {
    if (dt <= 0) {
        step(0);
        return 1;
    }
    // A frame of 1/30 s gives two steps of 1/60; one of 0.005 s rounds to 0 and is raised to one.
    const int n = std::max(1, static_cast<int>(std::lround(dt / kStepSeconds)));
    const double each = dt / n;
    for (int i = 0; i < n; ++i) step(each);
    return n;
}
