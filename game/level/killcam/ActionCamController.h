#pragma once
// The classic kill camera. For now it holds only the static the player's view
// and the soldiers read; the class grows with the kill camera.

#include "engine/core/Behaviour.h"

class ActionCamController : public eng::Behaviour {
 public:
  /// The kill camera runs: soldiers keep their cover, and the player's gun
  /// sway and iron sights pause.
  static inline bool actionCamStarted = false;
};
