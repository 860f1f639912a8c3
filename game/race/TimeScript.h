#pragma once
// The race's pause and fast-forward: Escape (or the pause buttons) toggles
// the pause, which silences the listener, stops time and shows the pause
// menu; "tab" triples the speed while the race runs at normal speed.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class TimeScript : public eng::Behaviour {
 public:
  eng::Handle<eng::GameObject> PauseMenu;
  bool Paused = false;

  TimeScript();
  void update() override;
  void TimeScale0();
  void TimeScale1();
  void Pause() { ChangeState(); }
  void ChangeState();
};
