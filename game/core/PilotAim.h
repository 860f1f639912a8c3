#pragma once
// A pilot's eye: the direction to a target as yaw and pitch, and how far a
// look stick is pushed for an aim error.

#include "engine/core/Math.h"

namespace autoplay {

/// Yaw (degrees from +z toward +x) and pitch (degrees up from level) of `d`.
eng::Vec2 yawPitch(eng::Vec3 d);

/// How a pilot pushes a look stick for an aim error.
struct LookStick {
  float fullDegrees;    ///< an error this large or larger: full stick
  float steadyDegrees;  ///< an error below this: the stick rests
  float leastStick;     ///< the least push when the stick moves at all

  /// The push for `errorDegrees`, signed as the error: the square root of
  /// the error's share of fullDegrees, so small errors are closed gently.
  float operator()(float errorDegrees) const;
};

}  // namespace autoplay
