#pragma once
// On each pooled shell: ejected by the weapon, it rides with the weapon for
// a moment (0.5 s; 0.2 s in bullet time; 0.1 s when fired while dead-zone
// aiming; at once when the player switches weapons or moves while sprinting
// or prone), then flies free with the player's velocity, clinks once when it
// first lands and goes back to its pool slot after shellDuration.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace eng

class FPSPlayer;
class FPSRigidBodyWalker;
class PlayerWeapons;
class WeaponBehavior;

class ShellEjection : public eng::Behaviour {
 public:
  eng::Handle<FPSPlayer> FPSPlayerComponent;
  eng::Handle<FPSRigidBodyWalker> FPSWalkerComponent;
  eng::Handle<PlayerWeapons> PlayerWeaponsComponent;
  eng::Handle<WeaponBehavior> WeaponBehaviorComponent;
  eng::Handle<eng::Rigidbody> RigidbodyComponent;
  eng::Handle<eng::GameObject> playerObj;
  eng::Handle<eng::GameObject> gunObj;
  eng::Handle<eng::Transform> myTransform;
  std::vector<eng::AudioClip> shellSounds;
  /// Still riding with the weapon; the landing sound is still to come.
  bool parentState = false;
  bool soundState = false;
  float shellRotateUp = 0.25f;
  float shellRotateSide = 0.25f;
  float shellRemovalTime = 0.0f;
  int shellDuration = 5;
  float startTime = 0.0f;
  int shellPoolIndex = 0;
  /// Pool slot the shell goes back to.
  int RBPoolIndex = 0;
  /// Fired while dead-zone aiming.
  bool dzAiming = false;

  void awake() override;
  void update() override;
  void onCollisionEnter(const eng::Collision& collision) override;
  /// Spin, removal time and the ride with the weapon, after an ejection.
  void InitializeShell();

 private:
  eng::Routine Attachment();
  void release();
  bool inFlight_ = false;
};
