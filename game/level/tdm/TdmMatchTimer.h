#pragma once
// The match clock of a team-deathmatch map: it runs from the moment the
// controls come on after the countdown and, when the match time is up while
// the match is still on, asks the manager for the time-out result once.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Text;
}

class TdmMatchTimer : public eng::Behaviour {
 public:
  /// Seconds of game time a match lasts (authored with the map).
  float matchLength = 300.0f;
  /// Shows the time left as minutes and seconds; may be unset.
  eng::Handle<eng::Text> timeText;
  float elapsed = 0.0f;
  bool timedOut = false;

  void update() override;
};
