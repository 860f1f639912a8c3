#pragma once
// The boss-mode soldier, which also stands in some sniper levels. For now it
// holds only what the player's hit resolution reads; the class grows with
// the boss mode.
//
// Until then the player's hit reaches it through its named method
// "DamageReactionWithSniper" (no argument).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}

class AiControllor : public eng::Behaviour {
 public:
  /// Where the kill camera's bullet ends for this soldier; may be unset.
  eng::Handle<eng::Transform> actionBulletTarget;
};
