/*
 * Moves the object's x toward the target's each frame, and does nothing without a target.
 */
#include "game/core/StickWithX.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void StickWithX::update() {
  const eng::Transform* t = target.get();
  if (!t) return;
  eng::Vec3 p = transform().position();
  // The clamp prevents overshoot: at speed 20, a 0.02 s frame closes 0.4 of the gap and 0.05 s or
  // more closes it all.
  p.x = eng::math::lerp(p.x, t->position().x, eng::math::clamp(eng::Time::deltaTime() * lerpSpeed, 0.0f, 1.0f));
  transform().setPosition(p);
}
