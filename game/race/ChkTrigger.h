#pragma once
// A car's checkpoint marker: counts the checkpoints its car passes in order
// and the laps it starts (crossings of the first checkpoint, "Chk1", in
// order). It takes its car number from its car's name and renames itself so
// the markers sort in car order.

#include "engine/core/Behaviour.h"

namespace eng {
class Collider;
}

class ChkTrigger : public eng::Behaviour {
 public:
  /// Set once any car has crossed the first checkpoint: the place shows.
  static inline bool startDis = false;

  int nCheckpointNumber = 0;
  int kPos = 0;
  /// The last checkpoint passed in order (0 at the start).
  int CurrentChk = 0;
  /// The checkpoint expected next.
  int NextChk = 1;
  /// This car's number (0 the player).
  int CarPosListNumber = 0;

  void start() override;
  void onTriggerEnter(eng::Collider& other) override;
};
