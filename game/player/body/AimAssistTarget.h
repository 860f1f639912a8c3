#pragma once
// An aim point (head or body) of an enemy soldier; it registers itself with
// the aim assist of the main camera's rig when it starts.

#include "engine/core/Behaviour.h"

class AimAssistTarget : public eng::Behaviour {
 public:
  /// The point is a head (scene data).
  bool isHead = false;

  void start() override;
};
