/*
 * Bursts the particle systems of its direct children once, at its own position, when it starts.
 */
#include "game/core/ExplosionCreater.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

void ExplosionCreater::start() {
  const eng::Vec3 p = transform().position();
  ExplosionEffect(p.x, p.y, p.z);
}

void ExplosionCreater::ExplosionEffect(float x, float y, float z) {
  transform().setPosition({x, y, z});
  for (eng::Transform* child : transform().children())
    if (auto* system = child->gameObject().getComponent<eng::ParticleSystem>()) {
      // The rate serves as a particle count: 12.5 emits 12, 13.5 emits 14.
      system->emit(eng::math::roundToInt(system->rateOverTime));
      partSys = system;
    }
}
