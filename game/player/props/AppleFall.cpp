/*
 * Lets a hanging prop drop once, whether it is touched or damaged; both paths end in fall, which
 * uses the body's gravity flag as its only state.
 */
#include "game/player/props/AppleFall.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

void AppleFall::awake() {
  myTransform = &transform();
  method("ApplyDamage", [this](const eng::Arg& a) { ApplyDamage(eng::argFloat(a)); });
}

void AppleFall::onCollisionEnter(const eng::Collision&) { fall(); }

void AppleFall::ApplyDamage(float) { fall(); }

void AppleFall::fall() {
  eng::Rigidbody* body = getComponent<eng::Rigidbody>();
  // Gravity already on means it has fallen, so later bumps, including the landing, neither replay
  // the sound nor restart anything.
  if (!body || body->useGravity()) return;
  if (eng::AudioSource* sound = getComponent<eng::AudioSource>()) {
    sound->pitch = eng::Random::range(0.75f * eng::Time::timeScale(), eng::Time::timeScale());
    sound->play();
  }
  body->setUseGravity(true);
  // A sleeping body is not simulated, so it would hang on until something else woke it.
  body->wakeUp();
}
