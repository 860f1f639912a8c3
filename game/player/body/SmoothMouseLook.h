#pragma once
// The first-person look, on the camera's parent: yaw and pitch accumulate
// from the look input with clamps and the weapon's recoil, and the view
// eases toward them. The look yields to aim assist while it holds an enemy
// (it re-bases on the camera's orientation instead of fighting it) and to
// scripted view turns, which switch it off and on.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class InputControl;

class SmoothMouseLook : public eng::Behaviour {
 public:
  /// Base look sensitivity; the sniper zoom slider sets 2.5 zoomed, 5 otherwise.
  float sensitivity = 4.0f;
  /// Sensitivity in use, written each frame by the iron sights.
  float sensitivityAmt = 4.0f;
  /// Yaw and pitch clamps, degrees.
  float minimumX = -360.0f;
  float maximumX = 360.0f;
  float minimumY = -85.0f;
  float maximumY = 85.0f;
  /// Accumulated yaw and pitch (positive up), degrees.
  float rotationX = 0.0f;
  float rotationY = 0.0f;
  /// Recoil offsets added by the weapon, degrees.
  float recoilX = 0.0f;
  float recoilY = 0.0f;
  /// Yaw about up and pitch about -right.
  eng::Quat xQuaternion{1, 0, 0, 0};
  eng::Quat yQuaternion{1, 0, 0, 0};
  /// Base orientation the accumulated angles are applied to.
  eng::Quat originalRotation{1, 0, 0, 0};
  /// Look pitch plus recoil, degrees, positive up (climbing and swimming
  /// steer by it).
  float inputY = 0.0f;
  /// This frame's change of yaw and pitch, degrees in -180..180.
  float horizontalDelta = 0.0f;
  float verticalDelta = 0.0f;
  /// Deltas below this count as no swipe; aim assist sets 0.2 or 0.007.
  float swipeSpeedToBeIgnored = 0.001f;
  float smoothSpeed = 0.35f;
  /// Game time of the last forced move of the player; smoothing is skipped
  /// for 0.1 s after it.
  float playerMovedTime = 0.0f;
  /// Dead-zone aiming: the look input is not applied.
  bool dzAiming = false;
  bool invertVerticalLook = false;
  /// Third-person mode: no first-person orientation.
  bool thirdPerson = false;
  /// Set 3 s (real time) after start; in the sniper mode the look then keeps
  /// its state when it is switched on again.
  bool checkCustomVal = false;
  eng::Handle<eng::GameObject> playerObj;
  eng::Handle<InputControl> InputComponent;
  eng::Handle<eng::Transform> myTransform;

  SmoothMouseLook();

  void onEnable() override;
  void start() override;
  void update() override;

  /// Zeroes recoil, angles and deltas and re-bases originalRotation on the
  /// current world yaw and pitch (roll 0): the look takes over the view as
  /// aim assist left it.
  void SetCustomVal();
  /// The same without re-basing; after scripted turns.
  void resetValuesExceptOriginalRotation();
  /// The angle modulo 360 (sign kept), clamped to [min, max].
  static float ClampAngle(float angle, float min, float max);
  /// The local Euler angle of that axis, in -180..180.
  float GetObjectRotationx() const;
  float GetObjectRotationy() const;
  float GetObjectRotationz() const;

 private:
  void resetState();
  void followCarrier();
  eng::Routine markCustomValAfterStart();
};
