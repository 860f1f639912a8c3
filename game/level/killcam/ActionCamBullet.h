#pragma once
// The classic kill camera's bullet: it turns to its target and flies at its
// speed each frame (not while an advert is on screen). It is ended by
// distance, never by contact: the controller calls bulletCollision when it
// is within 0.2 of the target.
//
// Named method: "bulletCollision".

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class AudioSource;
class ParticleSystem;
class Transform;
}  // namespace eng

class ActionCamBullet : public eng::Behaviour {
 public:
  /// The flight sound, played when the bullet is made.
  eng::Handle<eng::AudioSource> bulletSwimAudiosource;
  /// What the bullet flies to: the weapon's last hit point.
  eng::Handle<eng::Transform> target;
  /// Units per second.
  float speed = 20.0f;
  /// The hit's blood; taken from the player's weapon when the bullet is made.
  eng::Handle<eng::ParticleSystem> bloodParticle;

  ActionCamBullet();

  /// The blood particle, the last-bullet blast, the music off, the flight
  /// sound on.
  void awake() override;
  void update() override;

  /// The hit: the soldier dies, an impact sounds, blood at the lowest
  /// quality level, and the bullet goes. Once only.
  void bulletCollision();

 private:
  bool hit_ = false;
};
