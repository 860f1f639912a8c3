#pragma once
// Turns a wave soldier's state into the trigger of its animation controller.

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Animator;
}

enum class AIState {
  Running = 0,
  Aim = 1,
  Flying = 2,
  TakeCover = 3,
  BodyHit = 4,
  Death = 5,
  Reload = 6,
  Standorjump = 7,
  Idlesit = 8,
  Down = 9,
  BlastEffect = 10,
  BRun = 11,
};

class AnimationManager : public eng::Behaviour {
 public:
  eng::Handle<eng::Animator> playerAnimator;
  /// The state set last.
  AIState aIState = AIState::Running;

  AnimationManager();

  /// Stores the state and fires its trigger; a value outside the states is
  /// stored and fires nothing.
  void AnimationState(AIState state);
  /// Fires the trigger of that name.
  void AnimatorStateHandler(std::string_view name);

  /// The trigger of a state; empty for a value outside the states.
  static std::string_view triggerOf(AIState state);
};
