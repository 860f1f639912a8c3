#pragma once
// The effects a weapon starts around a shot, beside its WeaponBehavior on
// the weapon object: the muzzle flash with its light and smoke, the barrel
// smoke after a string of shots, tracers, and ejected shells, and the fading
// of the flash and light after each shot. The routines are the weapon's: they
// are registered in the weapon record's table of named methods, so the shot
// starts them by name on the record ("MuzzFlash", "BarrelSmoke",
// "EmitTracers" with the tracer direction, "SpawnShell").
//
// Device tier gates: tracers from tier 3 (the record's qualitySetting turns
// them on when the weapon becomes active), the muzzle light from tier 6,
// muzzle smoke and shells above tier 6, barrel smoke from tier 7. While the
// sprint button is held tracers are off; they come back 0.5 s after it is
// let go. A zoomed shot of a scoped gun shows no flash.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class FPSPlayer;
class FPSRigidBodyWalker;
class InputControl;
class PlayerWeapons;
class WeaponBehavior;
class WeaponEffects;

class WeaponShotEffects : public eng::Behaviour {
 public:
  void awake() override;
  void onEnable() override;
  void update() override;

  /// Tracers follow the sprint button (each frame).
  void setTracerAccordingToSprint();
  eng::Routine MuzzFlash();
  eng::Routine BarrelSmoke();
  /// One tracer of a shot along weaponLookDirection + tracerDirection.
  eng::Routine EmitTracers(eng::Vec3 tracerDirection);
  eng::Routine SpawnShell();

 private:
  void findLinks();
  void fadeMuzzle();
  eng::Transform* camera() const;

  eng::Handle<WeaponBehavior> weapon_;
  eng::Handle<FPSPlayer> player_;
  eng::Handle<FPSRigidBodyWalker> walker_;
  eng::Handle<InputControl> input_;
  eng::Handle<PlayerWeapons> inventory_;
  eng::Handle<WeaponEffects> effects_;
  float flashAlpha_ = 0.0f;
  eng::Vec4 flashColor_{1, 1, 1, 0};
};
