/*
 * Takes one ejected shell from its first spin to its return to the pool. InitializeShell sets the
 * flags, copies the weapon's shell settings, applies the torque and starts Attachment, which waits
 * out the ride and then calls release to unparent the shell. Meanwhile update watches
 * shellRemovalTime and recycles the shell. The flags parentState and inFlight_ let release and
 * recycling happen at most once per ejection. WeaponBehaviorComponent and dzAiming need their
 * values before InitializeShell, which reads them or starts the routine that does.
 */
#include "game/player/weapons/ShellEjection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/weapons/BrelObjectPool.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/body/FPSRigidBodyWalker.h"
#include "game/player/weapons/PlayAudioAtPos.h"
#include "game/player/weapons/PlayerWeapons.h"
#include "game/player/weapons/WeaponBehavior.h"

void ShellEjection::awake() {
  myTransform = &transform();
  if (!RigidbodyComponent) RigidbodyComponent = getComponent<eng::Rigidbody>();
}

void ShellEjection::InitializeShell() {
  parentState = true;
  soundState = true;
  if (const WeaponBehavior* weapon = WeaponBehaviorComponent.get()) {
    shellRotateUp = weapon->shellRotateUp;
    shellRotateSide = weapon->shellRotateSide;
    shellDuration = weapon->shellDuration;
  }
  startTime = eng::Time::time();
  inFlight_ = true;
  shellRemovalTime = startTime + static_cast<float>(shellDuration);
  if (eng::Rigidbody* body = RigidbodyComponent.get()) {
    // A reused body may still carry the spin of its last flight, so that is cleared first. The
    // limit is raised before the torque so that a fast spin is not cut down.
    body->setAngularVelocity(eng::Vec3(0));
    body->maxAngularVelocity = 1000.0f;
    // The upward spin gets a random sign but never comes near zero: with shellRotateUp at 0.25 its
    // size lies between 0.0625 and 0.225.
    const float upSign = eng::Random::value() < 0.5f ? -1.0f : 1.0f;
    body->addRelativeTorque(eng::Vec3(0, 0, eng::Random::range(-1.0f, 1.0f) * shellRotateSide),
                            eng::ForceMode::Impulse);
    body->addRelativeTorque(eng::Vec3(0, upSign * eng::Random::range(0.25f, 0.9f) * shellRotateUp, 0),
                            eng::ForceMode::Impulse);
  }
  stopRoutine("Attachment");
  startRoutine(Attachment(), "Attachment");
}

eng::Routine ShellEjection::Attachment() {
  const FPSPlayer* player = FPSPlayerComponent.get();
  const PlayerWeapons* times = PlayerWeaponsComponent.get();
  const float normal = times ? times->shellParentTime : 0.5f;
  const float deadZone = times ? times->shellDzParentTime : 0.1f;
  const float bulletTime = times ? times->shellBtParentTime : 0.2f;
  // Dead-zone aiming is tested first, so it wins when bullet time is active as well.
  const float ride = dzAiming ? deadZone : player && player->bulletTimeActive ? bulletTime : normal;
  const float until = eng::Time::time() + ride;
  while (eng::Time::time() < until) {
    const PlayerWeapons* inventory = PlayerWeaponsComponent.get();
    const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    if ((inventory && inventory->switching) || (walker && walker->moving && (walker->sprintActive || walker->prone)))
      break;
    co_await eng::nextFrame();
  }
  release();
}

void ShellEjection::release() {
  if (!parentState) return;
  parentState = false;
  transform().setParent(nullptr, true);
  if (eng::Rigidbody* body = RigidbodyComponent.get())
    if (const FPSRigidBodyWalker* walker = FPSWalkerComponent.get())
      body->addForce(walker->velocity, eng::ForceMode::VelocityChange);
}

void ShellEjection::update() {
  if (!inFlight_ || eng::Time::time() < shellRemovalTime) return;
  inFlight_ = false;
  // If the shell is removed while still riding, the routine must stop here, or it would call
  // release on a shell already handed back.
  stopRoutine("Attachment");
  parentState = false;
  if (BrelObjectPool* pool = BrelObjectPool::instance.get()) pool->RecyclePooledObj(RBPoolIndex, &gameObject());
}

void ShellEjection::onCollisionEnter(const eng::Collision&) {
  if (!soundState || shellSounds.empty()) return;
  soundState = false;
  const eng::AudioClip& clip = shellSounds[static_cast<size_t>(eng::Random::range(0, static_cast<int>(shellSounds.size())))];
  PlayAudioAtPos::PlayClipAt(clip, transform().position(), 0.75f, 1.0f, 1.0f, 1.0f, 500.0f);
}
