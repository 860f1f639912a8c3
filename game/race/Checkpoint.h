#pragma once
// A checkpoint ("Chk" and its number, tagged "chk"): each frame it measures
// how far each car that last passed it has driven on.

#include <vector>

#include "engine/core/Behaviour.h"

class Checkpoint : public eng::Behaviour {
 public:
  float nDistanceX = 0.0f, nDistanceY = 0.0f, nDistanceZ = 0.0f;
  /// Distance of each car to this checkpoint.
  std::vector<double> nDistChk;
  int nCheckpointNumber = 0;
  int kPos = 0;

  void start() override;
  void update() override;
};
