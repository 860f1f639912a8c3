#pragma once
// A development free camera: mouse look while the right mouse button
// ("mouse 1") is held, "Horizontal"/"Vertical" to move, q/e down and up,
// left shift to move fast, r to restart the scene; with showControls a hint
// is drawn on screen.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace Marlowen {

class MoveCameraScript : public eng::Behaviour {
 public:
  /// Degrees per unit of mouse movement.
  float rotateSpeed = 3.0f;
  float moveSpeedSlow = 5.0f;
  float moveSpeedFast = 20.0f;
  float currentSpeed = 5.0f;
  float yRotation = 0.0f;
  float xRotation = 0.0f;
  eng::Vec3 origPos{0};
  eng::Quat origRot{1, 0, 0, 0};
  bool showControls = true;

  static constexpr const char* kHint = "Use Right Mouse + WASDQE to move the camera.  R to restart";

  void start() override;
  void update() override;
};

}  // namespace Marlowen
