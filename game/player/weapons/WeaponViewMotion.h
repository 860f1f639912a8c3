#pragma once
// How the held weapon and the view move around a shot, beside the weapon's
// WeaponBehavior on the weapon object: the recoil kick of the camera and the
// view climb handed to the look, the spray direction of each pellet, the
// smoothing of the weapon's angles, the roll of the weapon model (block and
// backstab poses, strafe lean, animated offsets), the weapon's shading by
// sunlight, the flashlight, the scope fire animation and the idle
// gun-inspect animation.
//
// Recoil growth, the rule of this system: once more than shotsBeforeRecoil
// shots have been fired in a string, the growth factor is
//     (bulletsJustFired - shotsBeforeRecoil + 1) ^ (1.2 / increase)
// (the 1.2 / increase is the exponent; increase is viewKickIncrease for the
// view climb and aimDirRecoilIncrease for the spray). Before that it is 1.2
// (0.5 for the view climb while prone). Read this way the factor never
// shrinks as a string goes on. With useRecoilIncrease the view climb's
// factor scales the whole per-shot increment: recoilY += up x 0.125 x
// viewClimbUp x growth / 6 and recoilX += (side x 0.25 x viewClimbSide +
// viewClimbRight) x growth x 0.5, the rightward drift included.
//
// The shot calls WeaponKick() and SprayDirection(); the scenes bind
// kickWhileZoom (animation events) and GunView.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {
class Transform;
}

class CamAndWeapAnims;
class FPSPlayer;
class FPSRigidBodyWalker;
class InputControl;
class Ironsights;
class SmoothMouseLook;
class WeaponBehavior;
class WeaponPivot;

class WeaponViewMotion : public eng::Behaviour {
 public:
  void awake() override;
  void start() override;
  void onEnable() override;
  void update() override;
  void lateUpdate() override;

  /// The camera's recoil kick and the view climb of one shot.
  void WeaponKick();
  /// The direction of one pellet in world axes (not normalised).
  eng::Vec3 SprayDirection();
  /// Animation event of a scoped gun's fire: the weapon camera's "fire".
  void kickWhileZoom(bool fire);
  /// Scene-bound check of the weapon animator: starts the idle inspect
  /// while the weapon neither fires nor reloads.
  void GunView();
  /// Every 5 s of real time: the weapon animator's trigger "GunView".
  eng::Routine PlayGunViewAnim();
  /// The flashlight's parts take the state of lightOn (at every draw).
  void applyLightState();

  /// The recoil growth factor of the rule above.
  static float recoilGrowth(int bulletsJustFired, int shotsBeforeRecoil, float increase);

 private:
  void findLinks();
  bool firearm() const;
  bool zoomed() const;
  void smoothAngles(float dt);
  void roll(float dt);
  void shade(float dt);
  void flashlight();

  eng::Handle<WeaponBehavior> weapon_;
  eng::Handle<FPSPlayer> player_;
  eng::Handle<FPSRigidBodyWalker> walker_;
  eng::Handle<InputControl> input_;
  eng::Handle<SmoothMouseLook> look_;
  eng::Handle<Ironsights> sights_;
  eng::Handle<WeaponPivot> pivot_;
  eng::Handle<CamAndWeapAnims> anims_;
  eng::Handle<eng::Transform> camera_;
};
