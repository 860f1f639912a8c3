/*
 * Crushes the player on entry with more damage than full health and plays a squish at the spot.
 * fxPlayed blocks a second crush until an exit clears it.
 */
#include "game/player/body/ElevatorCrushCollider.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/player/body/FPSPlayer.h"

void ElevatorCrushCollider::start() {
  rig_ = PlayerRigLinks::find();
  // The squish sounds where the crush happens, in full 3D.
  eng::AudioSource& source = gameObject().addComponent<eng::AudioSource>();
  source.playOnAwake = false;
  source.spatialBlend = 1.0f;
  source.maxDistance = 500.0f;
  source_ = &source;
}

void ElevatorCrushCollider::onTriggerEnter(eng::Collider& other) {
  if (!PlayerRigLinks::isPlayer(other) || fxPlayed) return;
  FPSPlayer* player = rig_.player.get();
  if (!player) return;
  // One more than the maximum, so 101 against a full 100, sent through the normal damage path.
  player->ApplyDamage(player->maximumHitPoints + 1.0f, nullptr, false);
  if (eng::AudioSource* source = source_.get(); source && squishSnd) source->playOneShot(squishSnd, 0.75f);
  crushTime = eng::Time::time();
  fxPlayed = true;
}

void ElevatorCrushCollider::onTriggerExit(eng::Collider& other) {
  // The second counts from the crush: leaving after 0.4 s keeps the flag set, leaving after 1.2 s
  // clears it.
  if (PlayerRigLinks::isPlayer(other) && eng::Time::time() - crushTime > 1.0f) fxPlayed = false;
}
