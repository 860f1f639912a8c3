#pragma once
// Blends the projection of the camera on its object toward a target matrix,
// one blend at a time, in game time: a blend of 0.5 s at time scale 0.5
// takes a second of real time.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class MatrixBlender : public eng::Behaviour {
 public:
  /// Stops a running blend and starts a new one from the camera's current
  /// projection to `targetMatrix` over `duration` seconds.
  void BlendToMatrix(const eng::Mat4& targetMatrix, float duration);
  /// The blend routine; its last step sets exactly `dest`.
  eng::Routine LerpFromTo(eng::Mat4 src, eng::Mat4 dest, float duration);
  /// Each of the 16 elements interpolated linearly, `time` clamped to 0..1.
  static eng::Mat4 MatrixLerp(const eng::Mat4& from, const eng::Mat4& to, float time);

 private:
  eng::RoutineHandle blend_;
};
