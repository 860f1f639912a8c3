/*
 * Moves its object by speed times frame time, in one of three ways chosen by the flags.
 * moveLocalForward counts only together with isSecondLevel, and that way ignores loop.
 */
#include "game/level/triggers/Movement.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {
constexpr float kLoopRange = 400.0f;
constexpr float kRiseRange = 20.0f;

// With no home set the distance is 0, so the range tests never trigger.
float fromHome(const eng::Transform& t, const eng::Handle<eng::Transform>& home) {
  const eng::Transform* h = home.get();
  return h ? eng::math::distance(t.position(), h->position()) : 0.0f;
}
}  // namespace

void Movement::update() {
  eng::Transform& t = transform();
  const float dt = eng::Time::deltaTime();
  if (isSecondLevel && moveLocalForward) {
    eng::Log::info("third check");
    t.translate(eng::kForward * speed * dt, eng::Space::Self);
    return;
  }
  if (isSecondLevel) {
    if (loop && fromHome(t, initialPoint) > kRiseRange) return;
    t.setLocalPosition(t.localPosition() + t.up() * speed * dt);
    return;
  }
  // The jump also takes over the home's rotation, so the step below already leaves along the
  // home's forward axis.
  if (loop && fromHome(t, initialPoint) > kLoopRange)
    if (const eng::Transform* home = initialPoint.get()) t.setPositionAndRotation(home->position(), home->rotation());
  t.setLocalPosition(t.localPosition() + t.forward() * speed * dt);
}
