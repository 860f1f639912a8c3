#include "game/player/weapons/SniperANIMATION.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/player/body/InputControl.h"

using namespace eng;

void SniperANIMATION::update() {
  Transform* t = target.get();
  if (!t) return;
  if (InputControl::isFiring) {
    // One shake at a time: a new one starts only once the last has died
    // down, so holding the trigger keeps a steady shake instead of piling
    // a fresh one onto every frame.
    if (shake_.isActive()) return;
    settle_.kill();
    shake_ = tween::shakePosition(*t, duration, strength, vibration, randomness, true);
    return;
  }
  Transform* rest = org_Pos.get();
  if (!rest || settle_.isActive()) return;
  if (math::distance(t->position(), rest->position()) <= math::kEpsilon && !shake_.isActive()) return;
  shake_.kill();
  settle_ = tween::move(*t, rest->position(), 0.2f);
}
