#pragma once
// The finish line, open once the player has driven the chosen laps: the
// first car through it ends the race, and the place shown at that moment
// decides the panel (the winner's race runs on; a loss stops time).

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {
class Collider;
class Text;
}  // namespace eng

class RaceFinish : public eng::Behaviour {
 public:
  eng::Handle<eng::GameObject> FinishCam, ViewModes;
  eng::Handle<eng::Text> PosDisplay;
  eng::Handle<eng::GameObject> PauseButton, Panel1, Panel2, FinishPanelWin, FinishPanelLose;

  void onTriggerEnter(eng::Collider& other) override;
};
