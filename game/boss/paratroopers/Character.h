#pragma once
// The body of a paratrooper's parachute rig. It does not move itself: the
// paratrooper falls as a physics body under the world's gravity until it
// lands. It holds whether the canopy is attached (_isParachutePlugged), which
// the canopy sets when it opens and the rig clears at the landing.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Layers.h"

namespace eng {
class CharacterController;
class Transform;
}  // namespace eng

class Character : public eng::Behaviour {
 public:
  /// Not read for any effect.
  float Gravity = -10.84f;
  float GroundDistance = 0.2f;
  eng::LayerMask Ground;
  /// Taken when the component starts; the body may have none.
  eng::Handle<eng::CharacterController> _controller;
  /// The child "_groundChecker", taken when the component starts.
  eng::Handle<eng::Transform> _groundChecker;
  eng::Vec3 move{0};
  eng::Quat originalRotation = eng::kIdentity;
  float vel_y = 0.0f;
  float rotationX = 0.0f, rotationY = 0.0f;
  bool _isGrounded = true;
  /// The canopy is attached to the body.
  bool _isParachutePlugged = true;

  Character();
  void start() override;

  void PlugInParachute(bool plugged) { _isParachutePlugged = plugged; }
  /// Wraps an angle below -360 or above 360 by one turn, then clamps it to
  /// [min, max].
  static float ClampAngle(float angle, float min, float max);
};
