#pragma once
// When it is created, switches the game's debug log on or off to match
// `_enableLogs`.

#include "engine/core/Behaviour.h"

class LogsController : public eng::Behaviour {
 public:
  bool _enableLogs = true;

  void awake() override;
};
