#pragma once
// Upper-body aim: after the animation, the spine bends so that the gun's
// muzzle (`bulletSpawnTransform`) points at the target; while resting (no
// target, too close, switched off or held down in cover) the spine eases
// back to its animated pose. The plain solve turns the spine by the
// rotation that takes the muzzle's forward axis onto the target and drops
// any local angle beyond its limit; the fine solve repeats that up to
// `maxIterations` times while more than `minAngle` degrees remain. Nothing
// moves while an advert is on screen.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}

namespace Marlowen {

class RotateToAimGunScript : public eng::Behaviour {
 public:
  eng::Handle<eng::Transform> spineBone;
  eng::Handle<eng::Transform> bulletSpawnTransform;
  eng::Handle<eng::Transform> targetTransform;
  bool shouldDebug = false;
  /// Degrees per local axis beyond which the plain solve drops the angle.
  eng::Vec3 maximumRotationAngles{90, 90, 90};
  float rotationSpeed = 5.0f;
  eng::Quat spineRotationLastFrame{1, 0, 0, 0};
  eng::Vec3 tempSpineLocalEulerAngles{0};
  bool isEnabled = false;
  /// No aim at a target nearer the spine than this (10 in performance mode).
  float minDistToAim = 0.0f;
  eng::Quat targetRot{1, 0, 0, 0};
  int maxIterations = 2;
  float minAngle = 5.0f;
  bool useHighQualityAiming = false;
  /// Held down in advanced cover until the soldier leans out to fire.
  bool stopForCover = false;

  void awake() override;
  void start() override;
  void lateUpdate() override;
  void onEnable() override { Activate(); }
  void onDisable() override { Deactivate(); }

  /// Records the spine's rotation and starts aiming.
  void Activate();
  void Deactivate() { isEnabled = false; }
  void SetTargetTransform(eng::Transform* x) { targetTransform = x; }

 private:
  void solve(eng::Transform& spine, eng::Vec3 target, bool fine);
  eng::Quat restLocal_{1, 0, 0, 0};
};

}  // namespace Marlowen
