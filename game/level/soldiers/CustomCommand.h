#pragma once
// Scripted orders for one soldier: once the level's intro is over
// (waitForCutScene seconds; 0.5 s in instant test play) the soldier notices
// targets up to 100 m away and carries out whatToDo (flank along
// flankingRoute, move to suppressingPos, or nothing), then
// delayBetween1stAnd2ndTask seconds later whatToDoNext (with nextPosition).
// An extra enemy (isExtraEnemy) belongs to no wave count: it dies at once
// and is not reported.
//
// Routine "CommandSequence".

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {
class Transform;
}

namespace Marlowen {

class AnimationScript;
class FlankingRoute;
class FormationFollower;

class CustomCommand : public eng::Behaviour {
 public:
  enum class TacticalAction { gotoPosition = 0, followTheRoot = 1, nothing = 2 };

  bool isExtraEnemy = false;
  eng::Handle<AnimationScript> animationScript;
  eng::Handle<FlankingRoute> flankingRoute;
  eng::Handle<eng::Transform> suppressingPos;
  eng::Handle<eng::Transform> nextPosition;
  float waitForCutScene = 11.5f;
  float delayBetween1stAnd2ndTask = 0.0f;
  TacticalAction whatToDo = TacticalAction::nothing;
  TacticalAction whatToDoNext = TacticalAction::nothing;

  CustomCommand();
  void start() override;
  eng::Routine CommandSequence();

 private:
  void carryOut(TacticalAction action, eng::Transform* position);
  eng::Handle<FormationFollower> follower_;
};

}  // namespace Marlowen
