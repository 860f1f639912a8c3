#pragma once
// Detaches its object from its parent 5 s of game time after it starts, or
// only when asked (named method "removeParent") with
// `removeParentThroughMethod`. Destroyed before then, it never detaches.

#include "engine/core/Behaviour.h"

class RemoveParent : public eng::Behaviour {
 public:
  bool removeParentThroughMethod = false;

  RemoveParent();
  void start() override;
  /// Detaches at once, keeping the world pose.
  void removeParent();
};
