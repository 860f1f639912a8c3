#pragma once
// A thrown effect: when it starts it pushes its rigid body (force (0, 50,
// 200)), switches its first child on 1 s later (named method
// "EnableParticle") and destroys its object after 10 s.

#include "engine/core/Behaviour.h"

class ActivateParticle : public eng::Behaviour {
 public:
  ActivateParticle();
  void start() override;
  void EnableParticle();
};
