/*
 * Turns an `Ease` value and a linear fraction into an eased one by picking a tweeny curve. The
 * input is clamped, both ends are answered at once, and what lies strictly between goes through
 * `run`. Nothing is stored, so calls do not depend on each other.
 */
#include "platform/Ease.h"

#include <tweeny/easing.h>

#include <algorithm>

namespace {
// A template because each tweeny curve is a type of its own. Running from 0.0f to 1.0f makes the
// result a plain fraction.
template <class Curve>
float run(const Curve& curve, float t) {
    return curve.run(t, 0.0f, 1.0f);
}
}  // namespace

float Easing::evaluate(Ease ease, float t) {
    // Past 1, circularIn would take the root of a negative number; here 1.2 becomes 1.
    t = std::clamp(t, 0.0f, 1.0f);
    // The exponential curves do not land exactly on their ends; every tween must.
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    using E = tweeny::easing;
    switch (ease) {
        case Ease::Linear:
            return run(E::linear, t);
        case Ease::InQuad:
            return run(E::quadraticIn, t);
        case Ease::OutQuad:
            return run(E::quadraticOut, t);
        case Ease::InOutQuad:
            return run(E::quadraticInOut, t);
        case Ease::InCubic:
            return run(E::cubicIn, t);
        case Ease::OutCubic:
            return run(E::cubicOut, t);
        case Ease::InOutCubic:
            return run(E::cubicInOut, t);
        case Ease::InQuart:
            return run(E::quarticIn, t);
        case Ease::OutQuart:
            return run(E::quarticOut, t);
        case Ease::InOutQuart:
            return run(E::quarticInOut, t);
        case Ease::InQuint:
            return run(E::quinticIn, t);
        case Ease::OutQuint:
            return run(E::quinticOut, t);
        case Ease::InOutQuint:
            return run(E::quinticInOut, t);
        case Ease::InSine:
            return run(E::sinusoidalIn, t);
        case Ease::OutSine:
            return run(E::sinusoidalOut, t);
        case Ease::InOutSine:
            return run(E::sinusoidalInOut, t);
        // The formula 2^(10(t-1)) gives about 0.001 at 0, hence the early return above.
        case Ease::InExpo:
            return run(E::exponentialIn, t);
        case Ease::OutExpo:
            return run(E::exponentialOut, t);
        case Ease::InOutExpo:
            return run(E::exponentialInOut, t);
        case Ease::InCirc:
            return run(E::circularIn, t);
        case Ease::OutCirc:
            return run(E::circularOut, t);
        case Ease::InOutCirc:
            return run(E::circularInOut, t);
        // The result is not clamped: at 0.5 this gives about -0.09, and backOut about 1.09.
        case Ease::InBack:
            return run(E::backIn, t);
        case Ease::OutBack:
            return run(E::backOut, t);
        case Ease::InOutBack:
            return run(E::backInOut, t);
        case Ease::InElastic:
            return run(E::elasticIn, t);
        case Ease::OutElastic:
            return run(E::elasticOut, t);
        case Ease::InOutElastic:
            return run(E::elasticInOut, t);
        case Ease::InBounce:
            return run(E::bounceIn, t);
        case Ease::OutBounce:
            return run(E::bounceOut, t);
        case Ease::InOutBounce:
            return run(E::bounceInOut, t);
    }
    // Reached only by a value that is no enumerator, such as a cast integer; it is then eased
    // linearly.
    return t;
}
