#pragma once
// Aim assist's turn: while the player is not swiping, the camera rig turns
// toward the aim point SelectTarget chose, when that point lies inside a
// cone that narrows with distance (600 / (7 × metres) degrees). While it
// holds an enemy the look re-bases on the rig instead of fighting it, and a
// head point straight ahead switches the weapon's kick-up off.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
}

class GunSway;
class SmoothMouseLook;

class LookAtEnemy : public eng::Behaviour {
 public:
  /// The whole assist; the settings screen and the sniper mode set it.
  static inline bool AimAssist = true;
  /// Arm mode: an arm may shoot.
  static inline bool canShoot = false;
  /// The assist holds the camera on an enemy.
  static inline bool enemyCaptured = false;

  /// The chosen aim point (set by SelectTarget).
  eng::Handle<eng::GameObject> enemy;
  /// The look whose deltas gate the assist.
  eng::Handle<SmoothMouseLook> sml;
  /// The point whose position and forward define the cone; this object
  /// when unset.
  eng::Handle<eng::GameObject> fovStartPoint;
  float CoolDownTime = 0.001f;
  float lastRaycastTime = 0.0f;
  /// Degrees per second.
  float lookSpeed = 200.0f;
  /// Cone half-angle, degrees; recomputed every step.
  float maxAngle = 45.0f;
  float maxAngleReset = 90.0f;
  /// Within this many degrees of a head point the weapon's kick-up is off.
  float minimumAngleToDisableKickup = 1.0f;
  /// Keep the vertical part of the direction to the enemy.
  bool canLean = false;
  /// Yaw-only assist (body points).
  bool horizontalAssist = false;
  /// The weapon sway, parked under this object while zoomed and captured.
  eng::Handle<GunSway> gunSwayComponent;
  bool leftArm = false;
  bool rightArm = false;
  bool canShootLeft = false;
  bool canShootRight = false;
  eng::Quat targetRotation{1, 0, 0, 0};
  eng::Quat lookAt{1, 0, 0, 0};

  void update() override;

  /// The aim point lies inside the cone seen from `looker`; also switches
  /// the weapon's kick-up off on a head point straight ahead.
  bool EnemyInFieldOfView(const eng::GameObject& looker);
  /// The same cone test, leaving the kick-up alone.
  bool EnemyInFieldOfViewNoResetPoint(const eng::GameObject& looker) const;

 private:
  float angleToEnemy(const eng::GameObject& looker) const;
  void release();
};
