#pragma once
// The briefing of a sniper objective: a cut-scene object whose text the
// typewriter panel types. Switching the cut-scene on starts the briefing:
// 1.5 s later the manager shows the text in upper case with the skip
// control, and after `breifingTime` the objective panel is hidden.

#include <string>

#include "engine/core/Behaviour.h"

class PreGamePlayAnimationControler : public eng::Behaviour {
 public:
  /// Length of the cut-scene in game time; 0 means no briefing.
  float breifingTime = 2.0f;
  std::string breifingText;

  PreGamePlayAnimationControler();
  void onEnable() override;
  void objectiveBreifingMethod();
  eng::Routine objectiveBreifingCoroutine();
};
