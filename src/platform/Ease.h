#pragma once

// Easing curves for tweens. The names follow the usual In / Out / InOut families; every curve maps 0 to 0
// and 1 to 1 (Back and Elastic overshoot in between).
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

class Easing {
  public:
    // The ease every tween gets unless told otherwise.
    static constexpr Ease kDefault = Ease::OutQuad;
    // The eased fraction for a linear fraction `t` in [0, 1] (clamped). Exactly 0 at 0 and 1 at 1.
    static float evaluate(Ease ease, float t);
};
