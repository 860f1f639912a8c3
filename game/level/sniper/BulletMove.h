#pragma once
// The bullet of a sniper kill-camera template. It flies in slow motion from
// the player's view to the last hit point; shots longer than
// `longDistance` speed up over their middle third and slow to a crawl over
// their last 20. The global time scale goes with it: 0.5 at the start,
// easing back to 1 from 1.5 s on, 0.7 over the last 20 of a long shot and
// 0.9 at the hit. At the hit the soldier dies, the player's camera jerks
// and the bullet is removed; the template follows 2 s later unless the
// objective is the level's last.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class AudioSource;
class ParticleSystem;
class Transform;
}  // namespace eng

class BulletMove : public eng::Behaviour {
 public:
  eng::Vec3 startingPosition{0};
  float targetDistance = 100.0f;
  eng::Handle<eng::AudioSource> bulletSwimAudiosource;
  eng::Handle<eng::ParticleSystem> bloodParticle;
  /// Flown to; moved onto the last hit point at the start.
  eng::Handle<eng::Transform> target;
  float speed = 50.0f;
  float speedAfterLerp = 50.0f;
  float speedFastForward = 70.0f;
  bool startLerp = false;
  bool speedLerp2 = false;
  float longDistance = 200.0f;
  float currentDistance = 0.0f;
  eng::Handle<eng::AudioSource> bulletTravelAudioSource;
  bool hit = false;

  BulletMove();
  void start() override;
  void update() override;
  void bulletCollision();
  /// Every animator among the template's parts off; every EnableIT there
  /// loses its behaviour and is switched off.
  void disableAnimatorsAndParticles();

 private:
  eng::Routine easeAfterStart();
};
