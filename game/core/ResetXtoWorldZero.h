#pragma once
// Keeps its object upright: each physics step only the turn about the
// vertical axis survives (Euler angles (0, y, 0)).

#include "engine/core/Behaviour.h"

class ResetXtoWorldZero : public eng::Behaviour {
 public:
  void fixedUpdate() override;
};
