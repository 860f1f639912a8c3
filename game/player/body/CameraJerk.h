#pragma once
// A short noise-driven jolt of a transform's local position: the camera on
// an impact (a tank hitting the player, the kill-camera bullet), and through
// a second instance the weapon pivot.
//
// A jolt reads this component's fields every frame, so a new call changes a
// running jolt; several jolts on one instance run side by side.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class CameraJerk : public eng::Behaviour {
 public:
  /// The instance that woke up last (the scenes make it the camera's).
  static inline eng::Handle<CameraJerk> instance;
  /// The last instance with isWeaponPivot.
  static inline eng::Handle<CameraJerk> instanceForWeaponPivot;

  float shakeDuration = 0.2f;   ///< seconds
  float shakeMagnitude = 0.1f;  ///< largest offset, local units
  float shakeSpeed = 20.0f;     ///< noise samples per second
  bool isWeaponPivot = false;
  /// Rest local position, taken when the component starts.
  eng::Vec3 originalPosition{0};

  /// Jolts the instance's transform.
  static void jerk(float magnitude, float duration, float speed);
  static void jerk(float magnitude, float duration);
  /// Jolts this instance (the weapon pivot's) for 0.7 s.
  void jerk(float magnitude);

  void awake() override;
  void start() override;

 private:
  void startJolt();
  eng::Routine Jolt();
};
