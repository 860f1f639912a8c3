#pragma once
// When it starts, sets off an explosion where it stands: every direct child
// with a particle system emits one burst of its constant emission rate,
// rounded to the nearest whole number (halves to the even one).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class ParticleSystem;
}

class ExplosionCreater : public eng::Behaviour {
 public:
  /// The last child system that burst.
  eng::Handle<eng::ParticleSystem> partSys;

  void start() override;
  /// Moves to (x, y, z) and bursts the children's systems there.
  void ExplosionEffect(float x, float y, float z);
};
