#pragma once
// A soldier's hit box, one per body part. For now it holds only what the
// player's weapons and aim read; the class grows with the soldiers.

#include "engine/core/Behaviour.h"

namespace Marlowen {

class HitBox : public eng::Behaviour {
 public:
  /// The part is the head.
  bool isHead = false;
};

}  // namespace Marlowen
