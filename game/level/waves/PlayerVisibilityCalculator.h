#pragma once
// The visibility probe on each enemy spawn point: can the player be seen
// from here? The probe turns its point to face the player, so a soldier
// spawned there faces where the player stood when the point was tested.

#include "engine/core/Behaviour.h"
#include "engine/physics/Layers.h"

class PlayerVisibilityCalculator : public eng::Behaviour {
 public:
  /// What the probe's ray can hit (walls and the player), scene data.
  eng::LayerMask layermask = eng::kDefaultRaycastLayers;
  /// The last answer; kept when the ray hits nothing.
  bool isPlayerVisible = true;

  /// Turns the point to the player and casts a ray along its forward axis:
  /// visible when the first thing hit is tagged "Player". False when the
  /// level has no player.
  bool checkPlayerVisibility();
};
