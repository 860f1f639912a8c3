#pragma once
// The race's set-up panel, laps half: the plus and minus buttons choose the
// number of laps, 2 to `MaximumLaps`; the start shows the choice.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {
class Text;
}

class LapSelector : public eng::Behaviour {
 public:
  /// Number of laps to drive.
  static inline int nLaps = 2;

  eng::Handle<eng::GameObject> LapUp, LapDown;
  eng::Handle<eng::Text> Laps;
  eng::Handle<eng::GameObject> LapsPanel;
  int MaximumLaps = 5;
  /// The count at which the plus button comes back.
  int ReactivatePlusButton = 0;

  LapSelector();
  void start() override;
  void Up();
  void Down();
};

/// Shows the chosen number of laps when the race starts.
class LapsSelectedManager : public eng::Behaviour {
 public:
  eng::Handle<eng::Text> LapRequirement;
  void start() override;
};
