/*
 * Applies the hit and wreck effects to whatever handles the caller passes, and plays sounds
 * through the shared AudioManagerBossMode. An unset handle or a missing sound manager just skips
 * that effect.
 */
#include "game/boss/enemies/TargetSteps.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "game/boss/enemies/DamageManager.h"
#include "game/boss/flow/AudioManagerBossMode.h"

namespace target_steps {

// The check comes before the subtraction, so the hit that reaches 0 still returns true: health 1
// with step 1 becomes 0, and only the next hit returns false.
bool steppedHit(VelmontShooting::DamageManager& target, int step, const eng::Handle<eng::GameObject>& damageStep1,
                const eng::Handle<eng::Slider>& bar) {
  if (target.health <= 0) return false;
  target.health -= step;
  if (eng::Slider* s = bar.get()) s->setValue(static_cast<float>(target.health));
  sound(kHitSound);
  show(damageStep1, true);
  return true;
}

void show(const eng::Handle<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->setActive(on);
}

void showThenDestroy(eng::World& world, const eng::Handle<eng::GameObject>& o, float after) {
  if (eng::GameObject* g = o.get()) {
    g->setActive(true);
    world.destroy(g, after);
  }
}

void destroy(eng::World& world, const eng::Handle<eng::GameObject>& o) {
  if (eng::GameObject* g = o.get()) world.destroy(g);
}

void sound(int effect) {
  if (AudioManagerBossMode* sounds = AudioManagerBossMode::_instance.get()) sounds->PlaySFX(effect);
}

}  // namespace target_steps
