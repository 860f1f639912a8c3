#pragma once
// The boss-mode touch look: swipes turn the view about the post, pitch
// stops at the limits, yaw wraps, the rotation eases toward its target, and
// the aim assist's pull works only while the player is not swiping. The
// view stands still during the first second after the level loads.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class MyCamera : public eng::Behaviour {
 public:
  static inline eng::Handle<MyCamera> instance;

  /// Copied into sensitivityAmt when the look starts.
  float sensitivity = 4.0f;
  /// The current sensitivity; the gun sets it every frame for its scope states.
  float sensitivityAmt = 4.0f;
  float minimumX = -360.0f, maximumX = 360.0f;
  float minimumY = -85.0f, maximumY = 85.0f;
  /// Accumulated yaw and pitch, degrees.
  float rotationX = 0.0f, rotationY = 0.0f;
  float smoothSpeed = 0.35f;
  eng::Quat originalRotation = eng::kIdentity;
  eng::Handle<eng::Transform> myTransform;
  bool canLookAround = true;
  /// The aim assist may pull this frame (no swipe in progress).
  bool useAim = false;
  eng::Vec2 LastAimAssist{0};
  float AutoAimLateralStrength = 9000.0f;
  float AutoAimVerticalStrength = 9000.0f;

  MyCamera();

  void awake() override;
  void start() override;
  void update() override;

  void setSensitivity(float amt) { sensitivityAmt = amt; }
  void RotateCamera(float x, float y);
  void InjectAutoAim(float x, float y);
  /// The angle modulo 360 (keeping its sign), clamped to [min, max].
  static float ClampAngle(float angle, float min, float max);

 private:
  bool settled() const;
  float levelLoadTime_ = 0.0f;
};
