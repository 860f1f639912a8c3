#pragma once
// The drop aircraft's run over the battlefield: it drops `count`
// paratroopers (the table's paratrooper kind), `interval` seconds of real
// time apart, spread `spacing` metres along its heading from where it
// appears, then leaves.

#include "engine/core/Behaviour.h"

class ParatrooperDrop : public eng::Behaviour {
 public:
  int count = 6;
  float interval = 1.0f;
  float spacing = 1.5f;

  void start() override;

 private:
  eng::Routine run();
};
