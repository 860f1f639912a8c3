#pragma once
// The set-up panel's start button and the race's restart: Play shows the
// race (its objects wake and start the count, checkpoints and placing) and
// hides the panel; Restart loads the race scene again, rebuilding it all.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class Continue : public eng::Behaviour {
 public:
  eng::Handle<eng::GameObject> RaceUI, LapsBotsPanel, Countdown, FinishCamera, Checkpoints, LapsSelected,
      BotsSelected;

  Continue();
  void Play();
  /// Changes neither the time scale nor the listener volume: the scene binds
  /// TimeScript.TimeScale1 beside it on its restart buttons.
  void Restart();
};
