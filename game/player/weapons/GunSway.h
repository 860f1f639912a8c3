#pragma once
// The weapon's sway, on the object that carries the weapon: the weapon lags
// behind look movement (side and raise, handed to the iron sights), rolls
// with it and with leaning, and bobs in yaw and roll with the stance.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}

class FPSPlayer;
class FPSRigidBodyWalker;
class InputControl;
class Ironsights;
class PlayerWeapons;
class SmoothMouseLook;

class GunSway : public eng::Behaviour {
 public:
  float swayAmount = 1.0f;
  /// Sway amount in use (halved while zoomed).
  float swayVal = 1.0f;
  /// Limit and gain of the look sway, worked out each frame.
  float swingAmt = 0.0f;
  float swingSpeed = 0.0f;
  float rollSpeed = 0.0f;
  float rollSwayAmount = 1.0f;
  float walkBobYawAmount = 1.0f;
  float walkBobRollAmount = 1.0f;
  float sprintBobYawAmount = 1.0f;
  float sprintBobRollAmount = 1.0f;
  float gunBobYaw = 16.0f;
  float gunBobRoll = 10.0f;
  float dampSpeed = 0.001f;
  float localSide = 0.0f;
  float localRaise = 0.0f;
  float localRoll = 0.0f;
  bool dzAiming = false;

  /// The camera whose angles the sway follows; the main camera when unset.
  eng::Handle<eng::Transform> cameraTransform;

  void start() override;
  void update() override;
  void fixedUpdate() override;

 private:
  void findLinks();

  eng::Handle<FPSPlayer> player_;
  eng::Handle<FPSRigidBodyWalker> walker_;
  eng::Handle<Ironsights> ironsights_;
  eng::Handle<InputControl> input_;
  eng::Handle<SmoothMouseLook> look_;
  eng::Handle<PlayerWeapons> weapons_;
  eng::Vec3 dampedAngles_{0};
  eng::Vec3 dampVelocity_{0};
  float rollVelocity_ = 0.0f;
  bool anglesSeeded_ = false;
};
