#pragma once
// A frame or marker that glides to the chosen item: in child mode it moves
// into its new parent (the item) and settles at the parent's centre; in
// follow mode it glides to its target's world position. Each frame it covers
// min(1, 20 x frame time) of the remaining way and snaps within 0.1.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class StickWithItUI : public eng::Behaviour {
 public:
  /// Child mode: setTarget re-parents the frame under the item.
  bool setChild = false;
  /// The object followed in follow mode.
  eng::Handle<eng::Transform> target;

  void setTarget(eng::Transform* t);
  void update() override;
};
