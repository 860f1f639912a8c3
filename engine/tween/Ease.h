#pragma once
// Easing curves: progress t in [0,1] to eased progress. In, Out and InOut
// forms of the usual families; Back and Elastic overshoot the ends.

namespace eng {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

/// Eased progress; 0 at t = 0 and 1 at t = 1 for every curve.
float evaluate(Ease ease, float t);

}  // namespace eng
