#pragma once
// When it starts, its object's label shows "Version " and the application's
// version string.

#include "engine/core/Behaviour.h"

class GetVersion : public eng::Behaviour {
 public:
  void start() override;
};
