/*
 * Turns a direction into angles, and an angle error into a signed stick push.
 */
#include "game/core/PilotAim.h"

#include <algorithm>
#include <cmath>

namespace autoplay {

eng::Vec2 yawPitch(eng::Vec3 d) {
  const float flat = std::sqrt(d.x * d.x + d.z * d.z);
  return {std::atan2(d.x, d.z) * eng::math::kRad2Deg, std::atan2(d.y, flat) * eng::math::kRad2Deg};
}

float LookStick::operator()(float errorDegrees) const {
  // This rest zone keeps the least push from rocking the stick around the target.
  if (std::abs(errorDegrees) < steadyDegrees) return 0.0f;
  // With fullDegrees 40, an error of -10 gives a share of 0.25 and a push of -0.5, unless
  // leastStick is larger.
  const float t = eng::math::clamp(std::abs(errorDegrees) / fullDegrees, 0.0f, 1.0f);
  return std::copysign(std::max(std::sqrt(t), leastStick), errorDegrees);
}

}  // namespace autoplay
